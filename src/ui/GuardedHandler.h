#pragma once

#include <functional>

class QWidget;
class UserDialogs;

// Runs one event handler. An error that escapes it is shown in the standard error box with
// the error's text, and the program goes on in whatever state the handler left.
void runGuarded(UserDialogs& dialogs, QWidget* owner, const std::function<void()>& handler);
