#include "platform/QtUserDialogs.h"
#include "shell/GuardedHandler.h"
#include "shell/LookAndFeel.h"
#include "shell/PelloraApplication.h"
#include "shell/frmAboutBox.h"
#include "shell/frmMain.h"

#include <memory>

int main(int argc, char** argv)
{
    QtUserDialogs dialogs;
    PelloraApplication application(argc, argv, dialogs);
    ApplyLookAndFeel(application);

    RunGuarded(dialogs, nullptr, [&] {
        const QString programDir = QApplication::applicationDirPath() + u'/';
        auto frmMain = std::make_unique<TfrmMain>(MainWindowContext{programDir, &dialogs});
        auto frmAboutBox = std::make_unique<TfrmAboutBox>(frmMain.get());
        frmMain->SetAboutBox(frmAboutBox.get());
        frmMain->show();
        application.exec();
        // Destroyed in the reverse order of their creation, the main window last.
        frmAboutBox.reset();
        frmMain.reset();
    });
    return 0;
}
