#include "ui/PelloraApplication.h"

#include "PelloraVersion.h"
#include "platform/DesktopEntry.h"
#include "ui/GuardedHandler.h"

PelloraApplication::PelloraApplication(int& argc, char** argv, UserDialogs& dialogs)
    : QApplication(argc, argv)
    , dialogs_(dialogs)
{
    setApplicationName(QStringLiteral("pellora-media-converter"));
    // No display name: Qt would append it to every window's caption (see programTitle()).
    setApplicationVersion(QLatin1String(pelloraVersion));
    // Lets the desktop match the window (a Wayland app id, say) to the installed entry.
    setDesktopFileName(kDesktopEntryId);
}

bool PelloraApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runGuarded(dialogs_, activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
