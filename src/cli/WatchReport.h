#pragma once

#include "watch/FolderWatch.h"

#include <QJsonObject>

// What a watch tells the user, as it happens: plain lines on standard error (quiet keeps
// failures and problems), or JSON Lines on standard output for other tools to follow, one
// object per event, each with "event":
//   {"event":"watching","folder":"...","method":"inotify"}
//   {"event":"watching","folder":"...","method":"polling","interval":5,"filesystem":"nfs"}
//       ("filesystem" when the file system sends no change events)
//   {"event":"ready","state":"..."}          (watching, the files already there looked at)
//   {"event":"arrived","source":"..."}
//   {"event":"skipped","source":"...","reason":"converted before"|"failed before"|
//                                               "not media"|"gone"}
//   {"event":"started","source":"...","target":"..."}
//   {"event":"converted"|"failed"|"interrupted","source":"...","target":"..."}
//       failed adds "reason"
//   {"event":"trashed"|"moved","source":"...","to":"..."}
//   {"event":"kept","source":"...","reason":"..."}   (not trashed or moved, and why)
//   {"event":"folder lost"|"folder back","folder":"..."}
//   {"event":"problem","text":"..."}
//   {"event":"stopped"}
// Failures and problems are also named on standard error, as in every other mode.
class WatchReport final : public QObject {
    Q_OBJECT
public:
    enum class Form { Lines, Quiet, Json };

    WatchReport(const FolderWatch& watch, Form form, QString targetDir);

    void ready(const QString& stateFile);
    void stopped();

private:
    // Writes the event in the report's form: the object as a JSON line, or the line of text
    // (none when empty) on standard error; a failure's line is written in every form.
    void tell(const QJsonObject& event, const QString& line, bool failure = false);

    Form form_;
    QString targetDir_;
};
