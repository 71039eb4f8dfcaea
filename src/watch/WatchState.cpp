/*
 * Keeps the watcher's records in memory by source path, with a reverse index from target to
 * source, and reads and writes them as one JSON file. load rebuilds both indexes through remember,
 * and save rewrites the whole file through QSaveFile. filePathFor names a file per watched folders
 * and target folder under the XDG state folder.
 */
#include "watch/WatchState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// The two words of an entry's "result" field; load treats any value but "failed" as converted.
const QString converted = QStringLiteral("converted");
const QString failed = QStringLiteral("failed");

QString stateFolder()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative XDG_STATE_HOME is ignored in favour of ~/.local/state.
    if (stateHome.isEmpty() || QDir::isRelativePath(stateHome))
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/pellora");
}

// Seconds and nanoseconds as one exact text: a JSON number (a double) cannot hold both.
QString modifiedText(const FileStamp& stamp)
{
    // The nanoseconds are padded to nine digits so the fraction reads back exactly: 1717000000 s
    // and 5 ns become "1717000000.000000005".
    return QStringLiteral("%1.%2")
        .arg(stamp.modifiedSeconds)
        .arg(stamp.modifiedNanoseconds, 9, 10, QLatin1Char('0'));
}

std::optional<FileStamp> stampFrom(const QJsonObject& entry)
{
    // Anything other than exactly one dot, such as a missing field or a plain number, leaves the
    // read flags false and the entry rejected.
    const QStringList modified = entry.value("modified").toString().split(u'.');
    bool secondsRead = false;
    bool nanosecondsRead = false;
    FileStamp stamp;
    // A missing or non-numeric size reads as -1 and rejects the entry.
    stamp.size = entry.value("size").toInteger(-1);
    if (modified.size() == 2) {
        stamp.modifiedSeconds = modified[0].toLongLong(&secondsRead);
        stamp.modifiedNanoseconds = modified[1].toLongLong(&nanosecondsRead);
    }
    if (stamp.size < 0 || !secondsRead || !nanosecondsRead)
        return std::nullopt;
    return stamp;
}

} // namespace

QString WatchState::filePathFor(const QStringList& folders, const QString& targetDir)
{
    QCryptographicHash key(QCryptographicHash::Sha256);
    for (const QString& folder : folders)
        key.addData(folder.toUtf8() + '\0');
    key.addData(targetDir.toUtf8());
    return stateFolder()
        + QStringLiteral("/watch-%1.json").arg(QString::fromLatin1(key.result().toHex().left(16)));
}

WatchState::WatchState(QString filePath)
    : filePath_(std::move(filePath))
{
}

std::optional<QString> WatchState::load()
{
    // Cleared first, so every early return, including a read error, leaves the state empty.
    records_.clear();
    targets_.clear();
    QFile file(filePath_);
    if (!file.exists())
        return std::nullopt;
    // An unreadable file is left where it is; only a file that fails to parse is moved aside.
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("WatchState",
            "The state file \"%1\" cannot be read: %2; what was converted before may be "
            "converted again.")
            .arg(filePath_, file.errorString());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString kept = filePath_ + QStringLiteral(".bad");
        // The older .bad file is removed first, because rename does not replace an existing file.
        // The results of both calls are not checked.
        QFile::remove(kept);
        QFile::rename(filePath_, kept);
        return QCoreApplication::translate("WatchState",
            "The state file \"%1\" is damaged and was kept as \"%2\"; what was converted "
            "before may be converted again.")
            .arg(filePath_, kept);
    }
    const QJsonObject files = document.object().value("files").toObject();
    // An entry that is not an object, or whose stamp does not read, is skipped silently while the
    // rest still load.
    for (auto entry = files.begin(); entry != files.end(); ++entry) {
        const QJsonObject fields = entry.value().toObject();
        const std::optional<FileStamp> stamp = stampFrom(fields);
        if (!stamp)
            continue;
        // Going through remember rebuilds the target index as well as the records.
        remember(entry.key(),
            {*stamp, fields.value("target").toString(), fields.value("result") == failed});
    }
    return std::nullopt;
}

std::optional<QString> WatchState::save() const
{
    QJsonObject files;
    for (auto entry = records_.cbegin(); entry != records_.cend(); ++entry) {
        const Record& record = entry.value();
        files.insert(entry.key(),
            QJsonObject{{"size", qint64(record.stamp.size)},
                {"modified", modifiedText(record.stamp)}, {"target", record.target},
                {"result", record.failed ? failed : converted}});
    }
    // The state folder may not exist yet on a first save.
    QDir().mkpath(QFileInfo(filePath_).path());
    QSaveFile file(filePath_);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(QJsonObject{{"files", files}}).toJson(QJsonDocument::Compact));
        // commit replaces the old file only when everything was written; otherwise the earlier
        // file stays and the error text is returned.
        if (file.commit())
            return std::nullopt;
    }
    return QCoreApplication::translate("WatchState", "The state file \"%1\" cannot be written: %2.")
        .arg(filePath_, file.errorString());
}

std::optional<WatchState::Record> WatchState::record(const QString& source) const
{
    const auto found = records_.constFind(source);
    if (found == records_.cend())
        return std::nullopt;
    return *found;
}

void WatchState::remember(const QString& source, const Record& record)
{
    const auto earlier = records_.constFind(source);
    // The old target is unindexed only if it still maps to this source. Say a.wav once went to
    // a.mp3, b.wav was then recorded to a.mp3, and a.wav is recorded again: a.mp3 stays mapped to
    // b.wav.
    if (earlier != records_.cend() && targets_.value(earlier->target) == source)
        targets_.remove(earlier->target);
    records_.insert(source, record);
    // Records with no target are kept but never indexed as targets.
    if (!record.target.isEmpty())
        targets_.insert(record.target, source);
}
