#include "platform/JsonSettingsStore.h"
#include "ui/QtUserDialogs.h"
#include "ui/AdvancedAudioDialog.h"
#include "ui/AdvancedVideoDialog.h"
#include "ui/CommandLineFiles.h"
#include "ui/GuardedHandler.h"
#include "ui/LookAndFeel.h"
#include "ui/PelloraApplication.h"
#include "ui/frmMain.h"

#include <QDir>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QtUserDialogs dialogs;
    PelloraApplication application(argc, argv, dialogs);
    ApplyLookAndFeel(application);

    runGuarded(dialogs, nullptr, [&] {
        JsonSettingsStore store(JsonSettingsStore::userFilePath());
        const QString programDir = QApplication::applicationDirPath() + u'/';
        // The windows with settings, in their order; each restores its settings as it is
        // created. The About box is made by the main window when it is first asked for.
        auto frmMain = std::make_unique<TfrmMain>(MainWindowContext{programDir, &dialogs, &store});
        auto frmAdvVideo = std::make_unique<AdvancedVideoDialog>(store, dialogs, frmMain.get());
        auto frmAdvAudio = std::make_unique<AdvancedAudioDialog>(store, dialogs, frmMain.get());
        frmMain->SetAdvancedDialogs(frmAdvVideo.get(), frmAdvAudio.get());
        frmMain->show();
        // Files named on the command line are added once the window shows, as if dropped.
        const QStringList files = filesFromCommandLine(QApplication::arguments(), QDir::currentPath());
        if (!files.isEmpty()) {
            QTimer::singleShot(0, frmMain.get(), [&frmMain, files, &dialogs] {
                runGuarded(dialogs, frmMain.get(), [&] { frmMain->AddFilesFromOutside(files); });
            });
        }
        application.exec();
        // Destroyed in the reverse order, the main window last; each writes its settings.
        frmAdvAudio.reset();
        frmAdvVideo.reset();
        frmMain.reset();
    });
    return 0;
}
