/*
 * Opens keys of the JSON settings file. Each openKey reads and parses the whole file afresh,
 * checks the key path against the tree, and hands the tree with the access the mode allows to a
 * new JsonSettingsKey. When the tree is unusable, the key starts empty and the file is renamed
 * aside, or left alone in read-only mode. The first such case leaves a message for
 * takeStorageProblem.
 */
#include "platform/JsonSettingsStore.h"

#include "platform/JsonSettingsKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <filesystem>
#include <optional>
#include <utility>

namespace {

struct ReadResult {
    QJsonObject root;
    QString damage; // why the file cannot be used as the tree; empty when it can
};

// The reason why `root` cannot hold the key at `keyPath`: a part of the path that exists
// but is not an object.
QString keyPathDamage(QJsonObject root, const QStringList& keyPath)
{
    // For the path parts {"Video","Codec"}, the tree {"Video": 3} yields a reason, while {} yields
    // none, since missing keys are created on write.
    for (const QString& part : keyPath) {
        const QJsonValue member = root.value(part);
        if (member.isUndefined())
            return {};
        if (!member.isObject())
            return QStringLiteral("\"%1\" is not a key").arg(part);
        root = member.toObject();
    }
    return {};
}

// Reads the file; nothing when it exists but cannot be read at all (not a regular file,
// no permission), in which case it is left alone.
std::optional<ReadResult> readTree(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    // A missing file reads as an empty tree with no damage.
    if (!info.exists())
        return ReadResult{};
    if (!info.isFile())
        return std::nullopt;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size is checked before reading, so an oversized file is never loaded; it counts as
    // damage and is set aside.
    if (file.size() > maxBytes)
        return ReadResult{{},
            QCoreApplication::translate("SettingsStore", "it is larger than %1 bytes")
                .arg(maxBytes)};
    const QByteArray bytes = file.read(file.size());
    // A read error returns nothing, so the file is left alone rather than treated as damaged.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return ReadResult{{},
            QCoreApplication::translate("SettingsStore", "not valid JSON: %1 at offset %2")
                .arg(parseError.errorString())
                .arg(parseError.offset)};
    if (!document.isObject())
        return ReadResult{
            {}, QCoreApplication::translate("SettingsStore", "its top level is not a JSON object")};
    return ReadResult{document.object(), {}};
}

} // namespace

JsonSettingsStore::JsonSettingsStore(QString filePath, Mode mode)
    : filePath_(std::move(filePath))
    , mode_(mode)
{
}

QString JsonSettingsStore::userFilePath()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    return configHome + QStringLiteral("/pellora/settings.json");
}

std::unique_ptr<SettingsKey> JsonSettingsStore::openKey(const QString& keyPath, KeyAccess access)
{
    // Empty parts are skipped, so "\Video\\Codec\" and "Video\Codec" name the same key.
    const QStringList pathParts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    std::optional<ReadResult> read = readTree(filePath_, maxFileBytes);
    // An existing but unreadable file gives no key at all; the caller gets null.
    if (!read)
        return nullptr;

    QString damage = read->damage;
    if (damage.isEmpty())
        damage = keyPathDamage(read->root, pathParts);

    // A read-only store downgrades any requested access, so its keys refuse writes.
    if (mode_ == Mode::ReadOnly)
        access = KeyAccess::Read;
    JsonSettingsKey::Options options{access, maxFileBytes, mode_ == Mode::ReadWrite};
    if (!damage.isEmpty()) {
        // The damaged tree is dropped so reads see defaults; writes go ahead only if the file was
        // renamed away.
        read->root = {};
        options.mayReplaceFile = setAsideDamagedFile(damage);
    }
    return std::make_unique<JsonSettingsKey>(filePath_, read->root, pathParts, options);
}

bool JsonSettingsStore::setAsideDamagedFile(const QString& reason)
{
    if (mode_ == Mode::ReadOnly) {
        // std::exchange sets the flag and returns its old value, so only the first damage sets the
        // message.
        if (!std::exchange(damageReported_, true))
            pendingProblem_ = QCoreApplication::translate("SettingsStore",
                "The settings file \"%1\" could not be read (%2). "
                "The default settings are used and the file is "
                "left as it is.")
                                  .arg(filePath_, reason);
        return false;
    }
    const QString keptPath = filePath_ + QStringLiteral(".bad");
    std::error_code renameError;
    // Replaces an older .bad file at once; the newest damaged file is the one worth keeping.
    std::filesystem::rename(QFile::encodeName(filePath_).toStdString(),
        QFile::encodeName(keptPath).toStdString(), renameError);
    // When the rename fails, mayReplaceFile becomes false, so the key refuses every write rather
    // than overwrite the damaged file.
    const bool setAside = !renameError;

    if (!damageReported_) {
        damageReported_ = true;
        pendingProblem_ = setAside
            ? QCoreApplication::translate("SettingsStore",
                "The settings file \"%1\" could not be read (%2). It was "
                "kept as \"%3\" and the default settings are used.")
                  .arg(filePath_, reason, keptPath)
            : QCoreApplication::translate("SettingsStore",
                "The settings file \"%1\" could not be read (%2) and "
                "could not be set aside (%3). The default settings are "
                "used and the file is left as it is.")
                  .arg(filePath_, reason, QString::fromStdString(renameError.message()));
    }
    return setAside;
}

QString JsonSettingsStore::takeStorageProblem()
{
    // Returns the pending message and clears it, so each problem is reported once; empty when
    // there is none.
    return std::exchange(pendingProblem_, QString());
}
