#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

// Raised by the settings store when a value cannot be read as the asked type or cannot be
// written. The text names the value, so that the standard error box tells the user which
// setting is at fault.
class SettingsError : public std::runtime_error {
public:
    SettingsError(const QString& valueName, const QString& text);

    const QString& valueName() const { return valueName_; }
    const QString& text() const { return text_; }

private:
    QString valueName_;
    QString text_;
};

// One key of the per-user settings tree, opened for a single load or save and closed when
// the object is destroyed. Values are typed: a string, or a signed 32-bit integer. Reads of
// a missing value or of a value of the other type throw SettingsError; so does a write
// that the storage refuses. Writes are stored at once, so a save that stops at a refused
// value keeps every value written before it.
class SettingsKey {
public:
    virtual ~SettingsKey() = default;

    // True when a value of that name exists, whatever its type.
    virtual bool valueExists(const QString& name) const = 0;
    virtual QString readString(const QString& name) const = 0;
    virtual int readInteger(const QString& name) const = 0;
    bool readBool(const QString& name) const { return readInteger(name) != 0; }

    virtual void writeString(const QString& name, const QString& value) = 0;
    virtual void writeInteger(const QString& name, int value) = 0;
    void writeBool(const QString& name, bool value) { writeInteger(name, value ? 1 : 0); }
};

enum class KeyAccess { Read, ReadWrite };

// The per-user settings tree. Key paths are relative to the user's root and separate
// their parts with backslashes ("Software\\Pellora\\MediaConverter").
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // Opens the key, creating it and its parents when missing; null when the store cannot
    // be opened at all. Never throws.
    virtual std::unique_ptr<SettingsKey> openKey(const QString& keyPath, KeyAccess access) = 0;

    // A problem with the storage found while opening a key (for example a damaged file
    // that was set aside), to be shown to the user; each problem is handed out once, later
    // calls return an empty text.
    virtual QString takeStorageProblem() = 0;
};
