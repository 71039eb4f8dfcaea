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

protected:
    Loaded<QString> loadString(const QString& name) const override;
    Loaded<int> loadInteger(const QString& name) const override;
    std::optional<SettingsProblem> storeString(const QString& name, const QString& value) override;
    std::optional<SettingsProblem> storeInteger(const QString& name, int value) override;

private:
    QJsonObject keyObject() const;
    std::optional<SettingsProblem> store(const QString& name, const QJsonValue& value);
    std::optional<SettingsProblem> saveFile(
        const QString& valueName, const QJsonObject& root) const;

    QString filePath_;
    QJsonObject root_;
    QStringList keyPath_;
    Options options_;
};
