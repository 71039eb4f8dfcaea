#include "platform/JsonSettingsStore.h"
#include "platform/QtUserDialogs.h"
#include "settings/frmAdvAudio.h"
#include "settings/frmAdvVideo.h"
#include "shell/CommandLineFiles.h"
#include "shell/GuardedHandler.h"
#include "shell/LookAndFeel.h"
#include "shell/PelloraApplication.h"
#include "shell/frmAboutBox.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QtUserDialogs dialogs;
    PelloraApplication application(argc, argv, dialogs);
    ApplyLookAndFeel(application);

    RunGuarded(dialogs, nullptr, [&] {
        JsonSettingsStore store(JsonSettingsStore::userFilePath());
        const QString programDir = QApplication::applicationDirPath() + u'/';
        // The four windows in their order; each restores its settings as it is created.
        auto frmMain = std::make_unique<TfrmMain>(MainWindowContext{programDir, &dialogs, &store});
        auto frmAdvVideo = std::make_unique<TfrmAdvVideo>(store, dialogs, frmMain.get());
        auto frmAboutBox = std::make_unique<TfrmAboutBox>(frmMain.get());
        auto frmAdvAudio = std::make_unique<TfrmAdvAudio>(store, dialogs, frmMain.get());
        frmMain->SetAboutBox(frmAboutBox.get());
        frmMain->SetAdvancedDialogs(frmAdvVideo.get(), frmAdvAudio.get());
        frmMain->show();
        // Files named on the command line are added once the window shows, as if dropped.
        const QStringList files = FilesFromCommandLine(QApplication::arguments(), QDir::currentPath());
        if (!files.isEmpty()) {
            QTimer::singleShot(0, frmMain.get(), [&frmMain, files, &dialogs] {
                RunGuarded(dialogs, frmMain.get(), [&] { frmMain->AddFilesFromOutside(files); });
            });
        }
        application.exec();
        // Destroyed in the reverse order, the main window last; each writes its settings.
        frmAdvAudio.reset();
        frmAboutBox.reset();
        frmAdvVideo.reset();
        frmMain.reset();
    });
    return 0;
}
