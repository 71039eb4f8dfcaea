#pragma once

#include "watch/FileStamp.h"
#include "watch/FolderChanges.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

// Folders looked at every so often, for file systems that send no change events (network
// shares, FUSE mounts): a file counts as changed when it is new since the last look or its
// size or modification time differ. What a folder holds when it is first watched (or comes
// back) is the starting point, not a change.
class PollingFolders final : public FolderChanges {
    Q_OBJECT
public:
    // skip(path) names folders of the program's own that are never looked into.
    PollingFolders(std::chrono::milliseconds interval, bool recursive,
        std::function<bool(const QString&)> skip);

    void watch(const QString& folder) override;

private:
    void lookAll();
    // The files under the folder now, with their stamps.
    QHash<QString, FileStamp> filesUnder(const QString& folder) const;

    bool recursive_;
    std::function<bool(const QString&)> skip_;
    QStringList roots_;
    QSet<QString> lostRoots_;
    QHash<QString, QHash<QString, FileStamp>> seen_; // root -> file -> stamp at the last look
    QTimer timer_;
};
