#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// What kept one value from being read or written: its name, and a text that names it, for
// the standard error box.
struct SettingsProblem {
    QString valueName;
    QString text;
};

// One key of the per-user settings tree, opened for a single load or save and closed when
// the object is destroyed. Values are typed: a string, or a signed 32-bit integer. Nothing
// here throws: a value that cannot be read or written is noted in problems(), and the
// caller goes on with the next value.
class SettingsKey {
public:
    virtual ~SettingsKey() = default;

    // True when a value of that name exists, whatever its type.
    virtual bool valueExists(const QString& name) const = 0;

    // The value; nothing when it is missing, or when it is of the other type (then noted as a
    // problem), so that each value falls back on its own.
    std::optional<QString> readString(const QString& name);
    std::optional<int> readInteger(const QString& name);
    std::optional<bool> readBool(const QString& name);

    // Stores the value at once. The first write the storage refuses is noted as a problem and
    // ends the key's writes: later ones are not tried, so a save stops at the refused value
    // and keeps every value written before it.
    void writeString(const QString& name, const QString& value);
    void writeInteger(const QString& name, int value);
    void writeBool(const QString& name, bool value) { writeInteger(name, value ? 1 : 0); }

    // The values that could not be read or written so far, in order.
    const QList<SettingsProblem>& problems() const { return problems_; }

protected:
    template <typename Value> using Loaded = std::variant<Value, SettingsProblem>;

    // An existing value as the asked type, or the problem that it is not of that type.
    virtual Loaded<QString> loadString(const QString& name) const = 0;
    virtual Loaded<int> loadInteger(const QString& name) const = 0;
    // Nothing when the value was stored, else why the storage refused it.
    virtual std::optional<SettingsProblem> storeString(const QString& name, const QString& value)
        = 0;
    virtual std::optional<SettingsProblem> storeInteger(const QString& name, int value) = 0;

private:
    template <typename Value> std::optional<Value> taken(Loaded<Value> loaded);
    void noteWrite(std::optional<SettingsProblem> refusal);

    QList<SettingsProblem> problems_;
    bool writesRefused_ = false;
};

enum class KeyAccess { Read, ReadWrite };

// The per-user settings tree. Key paths are relative to the user's root and separate
// their parts with backslashes ("Software\\Pellora\\MediaConverter").
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Opens the key, creating it and its parents when missing; null when the store cannot
    // be opened at all.
    virtual std::unique_ptr<SettingsKey> openKey(const QString& keyPath, KeyAccess access) = 0;

    // A problem with the storage found while opening a key (for example a damaged file
    // that was set aside), to be shown to the user; each problem is handed out once, later
    // calls return an empty text.
    virtual QString takeStorageProblem() = 0;
};
