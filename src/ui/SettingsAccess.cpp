/*
 * Wraps one settings load or save so that problems from opening the key, and problems from the
 * work done on it, reach the user in the standard error box titled with the program's name.
 */
#include "ui/SettingsAccess.h"

#include "platform/ProgramTitle.h"
#include "platform/UserDialogs.h"

#include <QStringList>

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
    // The storage problem is taken and shown even when the key itself could not be opened.
    if (const QString problem = store.takeStorageProblem(); !problem.isEmpty())
        showStandardError(dialogs, owner, problem);
    if (!key)
        return;
    // The key is held in a unique_ptr, which closes it when this function returns by any path.
    work(*key);
    if (key->problems().isEmpty())
        return;
    QStringList texts;
    for (const SettingsProblem& problem : key->problems())
        texts << problem.text;
    showStandardError(dialogs, owner, texts.join(u'\n'));
}
