/*
 * Typed reads and guarded writes for SettingsKey over each storage's load and store calls, with
 * every failure collected in problems_ and nothing thrown.
 */
#include "platform/SettingsStore.h"

// A type mismatch is recorded and turned into nothing, so the caller falls back to its default for
// that one value.
template <typename Value> std::optional<Value> SettingsKey::taken(Loaded<Value> loaded)
{
    if (SettingsProblem* problem = std::get_if<SettingsProblem>(&loaded)) {
        problems_.append(std::move(*problem));
        return std::nullopt;
    }
    return std::get<Value>(std::move(loaded));
}

std::optional<QString> SettingsKey::readString(const QString& name)
{
    return valueExists(name) ? taken(loadString(name)) : std::nullopt;
}

std::optional<int> SettingsKey::readInteger(const QString& name)
{
    return valueExists(name) ? taken(loadInteger(name)) : std::nullopt;
}

std::optional<bool> SettingsKey::readBool(const QString& name)
{
    // Any nonzero integer reads as true, so a stored 2 gives true.
    const std::optional<int> number = readInteger(name);
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

void SettingsKey::writeString(const QString& name, const QString& value)
{
    // After the first refusal, this and every later write are skipped without adding another
    // problem.
    if (!writesRefused_)
        noteWrite(storeString(name, value));
}

void SettingsKey::writeInteger(const QString& name, int value)
{
    if (!writesRefused_)
        noteWrite(storeInteger(name, value));
}

void SettingsKey::noteWrite(std::optional<SettingsProblem> refusal)
{
    if (!refusal)
        return;
    writesRefused_ = true;
    problems_.append(std::move(*refusal));
}
