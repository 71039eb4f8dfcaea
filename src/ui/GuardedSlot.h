#pragma once

#include "ui/GuardedHandler.h"

class UserDialogs;

// A slot for connect() that runs one of the object's handlers guarded (see runGuarded): an
// error escaping the handler goes to the standard error box with the object as its owner.
// The dialogs interface must outlive the connection.
template <typename Object>
auto guardedSlot(UserDialogs& dialogs, Object* object, void (Object::*handler)())
{
    return [&dialogs, object, handler] {
        runGuarded(dialogs, object, [object, handler] { (object->*handler)(); });
    };
}
