/*
 * Runs a handler and turns any exception that escapes it into an error box owned by the given
 * widget, with the application's display name as the caption.
 */
#include "shell/GuardedHandler.h"

#include "platform/UserDialogs.h"

#include <QApplication>

#include <exception>

void RunGuarded(UserDialogs& dialogs, QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs.showError(owner, QApplication::applicationDisplayName(),
                          QString::fromUtf8(error.what()));
    } catch (...) {
        // Anything that is not a std::exception has no message to show, so the box's text is
        // empty.
        dialogs.showError(owner, QApplication::applicationDisplayName(), QString());
    }
}
