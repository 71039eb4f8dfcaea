#include "ui/SettingsAccess.h"

#include "platform/ProgramTitle.h"
#include "platform/UserDialogs.h"

namespace {

void showStandardError(UserDialogs& dialogs, QWidget* owner, const QString& text)
{
    dialogs.showError(owner, programTitle(), text);
}

} // namespace

void useSettingsKey(SettingsStore& store, UserDialogs& dialogs, QWidget* owner,
    const QString& keyPath, KeyAccess access, const std::function<void(SettingsKey&)>& work)
{
    const std::unique_ptr<SettingsKey> key = store.openKey(keyPath, access);
    if (const QString problem = store.takeStorageProblem(); !problem.isEmpty())
        showStandardError(dialogs, owner, problem);
    if (!key)
        return;
    try {
        work(*key);
    } catch (const SettingsError& error) {
        showStandardError(dialogs, owner, error.text());
    }
}
