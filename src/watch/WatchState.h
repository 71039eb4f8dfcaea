#pragma once

#include "watch/FileStamp.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// What a watcher has converted, so that it converts each content of each file once, across
// restarts: per source path, the stamp the file had when it was converted, the target, and
// whether it failed. A JSON file, rewritten whole and atomically (QSaveFile) after each
// change, so that a crash or a full disk leaves the earlier file, never half of one:
//   {"files": {"/in/a.wav": {"size": 1234, "modified": "1717000000.123456789",
//                            "target": "/out/a.mp3", "result": "converted"}}}
class WatchState {
public:
    struct Record {
        FileStamp stamp;
        QString target;
        bool failed = false;
    };

    // The state file of a watch: ${XDG_STATE_HOME:-$HOME/.local/state}/pellora/watch-<key>.json,
    // where the key is made from the watched folders and the target folder, so that each
    // watch configuration keeps its own.
    static QString filePathFor(const QStringList& folders, const QString& targetDir);

    explicit WatchState(QString filePath);

    // Reads the file; a missing file is an empty state. A damaged one is kept beside as
    // "<name>.bad" and the state starts empty; the sentence saying so is returned.
    std::optional<QString> load();

    // Writes the whole state; on failure the sentence saying why.
    std::optional<QString> save() const;

    const QString& filePath() const { return filePath_; }
    std::optional<Record> record(const QString& source) const;
    void remember(const QString& source, const Record& record);
    bool isTarget(const QString& path) const { return targets_.contains(path); }
    // The recorded source converted to this path; empty when none.
    QString sourceOfTarget(const QString& path) const { return targets_.value(path); }

private:
    QString filePath_;
    QHash<QString, Record> records_;
    QHash<QString, QString> targets_; // target -> source
};
