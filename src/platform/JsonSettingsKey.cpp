/*
 * Reads and writes one key of a settings tree held in memory. Reads walk keyPath from root_ to the
 * key's object. Each store builds an updated copy of the whole tree and writes it to the file.
 * root_ is replaced only after a successful save. Missing or non-object parts of the path read as
 * empty objects.
 */
#include "platform/JsonSettingsKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QVariant>

#include <limits>

namespace {

SettingsProblem invalidType(const QString& name)
{
    return {
        name, QCoreApplication::translate("SettingsStore", "Invalid data type for '%1'").arg(name)};
}

SettingsProblem refusedWrite(const QString& name, const QString& reason)
{
    return {name,
        QCoreApplication::translate("SettingsStore", "Failed to set data for '%1': %2")
            .arg(name, reason)};
}

// The tree with `value` stored as member `name` of the key at `path` (keys created as
// needed); every other member is kept.
QJsonObject withValue(QJsonObject node, QStringList::const_iterator part,
    QStringList::const_iterator end, const QString& name, const QJsonValue& value)
{
    // Recursion example: path {"a","b"} and name "x" descends root, then root["a"], then
    // root["a"]["b"], inserts "x" there, and reinserts each rebuilt child on the way back up,
    // because QJsonObject::value returns a copy.
    if (part == end) {
        node.insert(name, value);
        return node;
    }
    // A missing member yields an empty object, so missing keys along the path are created.
    const QJsonObject child = node.value(*part).toObject();
    node.insert(*part, withValue(child, part + 1, end, name, value));
    return node;
}

} // namespace

JsonSettingsKey::JsonSettingsKey(
    QString filePath, QJsonObject root, QStringList keyPath, Options options)
    : filePath_(std::move(filePath))
    , root_(std::move(root))
    , keyPath_(std::move(keyPath))
    , options_(options)
{
}

QJsonObject JsonSettingsKey::keyObject() const
{
    QJsonObject node = root_;
    // A missing or non-object part gives an empty object, so later lookups simply find nothing.
    for (const QString& part : keyPath_)
        node = node.value(part).toObject();
    return node;
}

bool JsonSettingsKey::valueExists(const QString& name) const
{
    // An object member is a subkey, not a value.
    const QJsonValue value = keyObject().value(name);
    return !value.isUndefined() && !value.isObject();
}

SettingsKey::Loaded<QString> JsonSettingsKey::loadString(const QString& name) const
{
    const QJsonValue value = keyObject().value(name);
    // An absent member also fails this test and is reported as an invalid type.
    if (!value.isString())
        return invalidType(name);
    return value.toString();
}

SettingsKey::Loaded<int> JsonSettingsKey::loadInteger(const QString& name) const
{
    // The JSON reader keeps integral numbers (also 1.0 or 1e3) as integers; any other
    // number, and an integer beyond the signed 32-bit range, is of another type.
    const QVariant number = keyObject().value(name).toVariant();
    if (number.typeId() != QMetaType::LongLong)
        return invalidType(name);
    const qint64 wide = number.toLongLong();
    // For example, 5000000000 is a LongLong but above 2147483647, so it is refused rather than
    // truncated.
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return invalidType(name);
    return static_cast<int>(wide);
}

std::optional<SettingsProblem> JsonSettingsKey::storeString(
    const QString& name, const QString& value)
{
    return store(name, value);
}

std::optional<SettingsProblem> JsonSettingsKey::storeInteger(const QString& name, int value)
{
    return store(name, value);
}

std::optional<SettingsProblem> JsonSettingsKey::store(const QString& name, const QJsonValue& value)
{
    // Checks run in this order: access, then whether the file may be replaced, then a subkey of
    // the same name. Each refuses before any file is touched.
    if (options_.access != KeyAccess::ReadWrite)
        return refusedWrite(
            name, QCoreApplication::translate("SettingsStore", "the key is open for reading only"));
    if (!options_.mayReplaceFile)
        return refusedWrite(name,
            QStringLiteral("the unreadable settings file could not be "
                           "set aside and is left as it is"));
    // A value may not replace a subkey of the same name, which would drop that whole subtree.
    if (keyObject().value(name).isObject())
        return refusedWrite(
            name, QCoreApplication::translate("SettingsStore", "a key of that name exists"));

    QJsonObject updated = withValue(root_, keyPath_.cbegin(), keyPath_.cend(), name, value);
    if (std::optional<SettingsProblem> refusal = saveFile(name, updated))
        return refusal;
    // root_ changes only after the file is committed, so memory and disk stay in step when a save
    // fails.
    root_ = std::move(updated);
    return std::nullopt;
}

std::optional<SettingsProblem> JsonSettingsKey::saveFile(
    const QString& valueName, const QJsonObject& root) const
{
    const QByteArray document = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // The limit applies to the indented document as it would be written, so growth past
    // maxFileBytes is refused before any folder or file is created.
    if (document.size() > options_.maxFileBytes)
        return refusedWrite(valueName,
            QCoreApplication::translate(
                "SettingsStore", "the settings file would grow beyond %1 bytes")
                .arg(options_.maxFileBytes));

    const QString folder = QFileInfo(filePath_).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return refusedWrite(
            valueName, QStringLiteral("cannot create the folder \"%1\"").arg(folder));

    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        return refusedWrite(valueName, file.errorString());
    // A short write (disk full, file size limit) is not an error to QSaveFile, which would
    // then commit a truncated file; it is checked here.
    if (file.write(document) != document.size()) {
        file.cancelWriting();
        return refusedWrite(valueName,
            QStringLiteral("the settings file could not be written "
                           "completely"));
    }
    // commit puts the temporary file in place of the target; until then the old file is untouched.
    if (!file.commit())
        return refusedWrite(valueName, file.errorString());
    return std::nullopt;
}
