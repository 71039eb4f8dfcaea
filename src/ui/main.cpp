#include "platform/InterruptSignals.h"
#include "platform/JsonSettingsStore.h"
#include "ui/AdvancedAudioDialog.h"
#include "ui/AdvancedVideoDialog.h"
#include "ui/CommandLineFiles.h"
#include "ui/GuardedHandler.h"
#include "ui/LookAndFeel.h"
#include "ui/MainWindow.h"
#include "ui/PelloraApplication.h"
#include "ui/QtUserDialogs.h"

#include <QDir>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QtUserDialogs dialogs;
    PelloraApplication application(argc, argv, dialogs);
    applyLookAndFeel(application);

    runGuarded(dialogs, nullptr, [&] {
        JsonSettingsStore store(JsonSettingsStore::userFilePath());
        const QString programDir = QApplication::applicationDirPath() + u'/';
        // The windows with settings, in their order; each restores its settings as it is
        // created. The About box is made by the main window when it is first asked for.
        auto mainWindow
            = std::make_unique<MainWindow>(MainWindowContext{programDir, &dialogs, &store});
        auto advancedVideo
            = std::make_unique<AdvancedVideoDialog>(store, dialogs, mainWindow.get());
        auto advancedAudio
            = std::make_unique<AdvancedAudioDialog>(store, dialogs, mainWindow.get());
        mainWindow->setAdvancedDialogs(advancedVideo.get(), advancedAudio.get());
        mainWindow->show();
        // The session ending, kill, or Ctrl+C or a hang-up of the terminal that started the
        // program end it in order, as closing the window does, without asking.
        InterruptSignals endRequests({SIGTERM, SIGINT, SIGHUP});
        QObject::connect(
            &endRequests, &InterruptSignals::received, mainWindow.get(), &MainWindow::endOnRequest);
        // Files named on the command line are added once the window shows, as if dropped.
        const QStringList files
            = filesFromCommandLine(QApplication::arguments(), QDir::currentPath());
        if (!files.isEmpty()) {
            QTimer::singleShot(0, mainWindow.get(), [&mainWindow, files, &dialogs] {
                runGuarded(
                    dialogs, mainWindow.get(), [&] { mainWindow->addFilesFromOutside(files); });
            });
        }
        application.exec();
        // Destroyed in the reverse order, the main window last; each writes its settings.
        advancedAudio.reset();
        advancedVideo.reset();
        mainWindow.reset();
    });
    return 0;
}
