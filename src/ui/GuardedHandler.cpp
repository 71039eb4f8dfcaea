/*
 * Runs a handler and turns any exception escaping it into an error box under the program's title;
 * an unknown exception shows no text.
 */
#include "ui/GuardedHandler.h"

#include "platform/ProgramTitle.h"
#include "platform/UserDialogs.h"

#include <exception>

void runGuarded(UserDialogs& dialogs, QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs.showError(owner, programTitle(), QString::fromUtf8(error.what()));
    } catch (...) {
        dialogs.showError(owner, programTitle(), QString());
    }
}
