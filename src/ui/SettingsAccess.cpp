#include "ui/SettingsAccess.h"

#include "platform/ProgramTitle.h"
#include "platform/UserDialogs.h"

namespace {

void showStandardError(UserDialogs& dialogs, QWidget* owner, const QString& text)
{
    dialogs.showError(owner, ProgramTitle(), text);
}

} // namespace

void useSettingsKey(SettingsStore& store, UserDialogs& dialogs, QWidget* owner,
                    const QString& keyPath, KeyAccess access,
                    const std::function<void(SettingsKey&)>& work)
{
    const std::unique_ptr<SettingsKey> key = store.OpenKey(keyPath, access);
    if (const QString problem = store.TakeStorageProblem(); !problem.isEmpty())
        showStandardError(dialogs, owner, problem);
    if (!key)
        return;
    try {
        work(*key);
    } catch (const SettingsError& error) {
        showStandardError(dialogs, owner, error.text());
    }
}
