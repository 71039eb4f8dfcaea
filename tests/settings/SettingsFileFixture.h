#pragma once

#include "support/QtPrinters.h"

#include "platform/JsonSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A settings file in a private temporary folder, with a store on it.
class SettingsFileFixture : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/pellora/settings.json");
    JsonSettingsStore store{path};

    void writeFile(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray readBytes(const QString& filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The key object at a backslash path of the file's tree (empty when absent).
    QJsonObject keyInFile(const QString& keyPath) const
    {
        QJsonObject node = QJsonDocument::fromJson(readBytes(path)).object();
        for (const QString& part : keyPath.split(QLatin1Char('\\')))
            node = node.value(part).toObject();
        return node;
    }

    // A file whose main key holds the given members, e.g. R"("Bitrate": 5)".
    void writeMainKeyMembers(const QByteArray& members, const QByteArray& subkey = {}) const
    {
        QByteArray key
            = subkey.isEmpty() ? "{" + members + "}" : "{\"" + subkey + "\": {" + members + "}}";
        writeFile(R"({"Software": {"Pellora": {"MediaConverter": )" + key + "}}}");
    }
};
