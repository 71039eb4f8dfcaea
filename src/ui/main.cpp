#include "platform/InterruptSignals.h"
#include "platform/JsonSettingsStore.h"
#include "platform/Translations.h"
#include "ui/CommandLineFiles.h"
#include "ui/GuardedHandler.h"
#include "ui/LookAndFeel.h"
#include "ui/PelloraApplication.h"
#include "ui/ProgramWindows.h"
#include "ui/QtUserDialogs.h"

#include <QDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QtUserDialogs dialogs;
    PelloraApplication application(argc, argv, dialogs);
    applyLookAndFeel(application);
    const Translations translations(application);

    runGuarded(dialogs, nullptr, [&] {
        JsonSettingsStore store(JsonSettingsStore::userFilePath());
        const QString programDir = QApplication::applicationDirPath() + u'/';
        // Each window restores its settings as it is made and writes them as it goes, at the
        // end of this block. The About box is made by the main window when first asked for.
        ProgramWindows windows(MainWindowContext{programDir, &dialogs, &store});
        MainWindow& mainWindow = windows.main();
        mainWindow.show();
        // The session ending, kill, or Ctrl+C or a hang-up of the terminal that started the
        // program end it in order, as closing the window does, without asking.
        InterruptSignals endRequests({SIGTERM, SIGINT, SIGHUP});
        QObject::connect(
            &endRequests, &InterruptSignals::received, &mainWindow, &MainWindow::endOnRequest);
        // Files named on the command line are added once the window shows, as if dropped.
        const QStringList files
            = filesFromCommandLine(QApplication::arguments(), QDir::currentPath());
        if (!files.isEmpty()) {
            QTimer::singleShot(0, &mainWindow, [&mainWindow, files, &dialogs] {
                runGuarded(dialogs, &mainWindow, [&] { mainWindow.addFilesFromOutside(files); });
            });
        }
        application.exec();
    });
    return 0;
}
