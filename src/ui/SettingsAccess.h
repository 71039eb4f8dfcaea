#pragma once

#include "platform/SettingsStore.h"

#include <functional>

class QWidget;
class UserDialogs;

// Runs one load or one save on a key of the store:
// - opens the key with creation allowed; a key that cannot be opened ends the operation
//   without a message;
// - shows a storage problem found while opening (a damaged file set aside) in the standard
//   error box, once per problem;
// - runs `work`, which reads or writes value after value;
// - shows the values that could not be read (each fell back on its own) or written (the
//   save stopped there) in one standard error box, a line each;
// - closes the key on every path.
void useSettingsKey(SettingsStore& store, UserDialogs& dialogs, QWidget* owner,
    const QString& keyPath, KeyAccess access, const std::function<void(SettingsKey&)>& work);
