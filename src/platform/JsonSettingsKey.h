#pragma once

#include "platform/SettingsStore.h"

#include <QJsonObject>
#include <QStringList>

// A key of the JSON settings file (see JsonSettingsStore). Holds the whole tree so that a
// write can rewrite the file with every other key and value unchanged.
class JsonSettingsKey final : public SettingsKey {
public:
    struct Options {
        KeyAccess access = KeyAccess::Read;
        qint64 maxFileBytes = 0;
        // False when the file on disk is damaged and could not be set aside: writing would
        // destroy it, so every write is refused.
        bool mayReplaceFile = true;
    };

    JsonSettingsKey(QString filePath, QJsonObject root, QStringList keyPath, Options options);

    bool valueExists(const QString& name) const override;
    QString readString(const QString& name) const override;
    int readInteger(const QString& name) const override;
    void writeString(const QString& name, const QString& value) override;
    void writeInteger(const QString& name, int value) override;

private:
    QJsonObject keyObject() const;
    QJsonValue existingValue(const QString& name) const;
    void write(const QString& name, const QJsonValue& value);
    void saveFile(const QString& valueName, const QJsonObject& root) const;

    QString filePath_;
    QJsonObject root_;
    QStringList keyPath_;
    Options options_;
};
