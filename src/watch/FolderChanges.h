#pragma once

#include <QObject>
#include <QString>

// What a watcher of folders reports: files that may have arrived or changed, and watched
// folders that went away or came back. The paths are those of the watched folders joined
// with the names below them. Implemented over inotify and by polling.
class FolderChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching a folder (and its subfolders, when the watcher is recursive); a folder
    // that is not there is reported lost and watched for.
    virtual void watch(const QString& folder) = 0;

signals:
    // A file was written and closed, moved or renamed in (or, polled, is new or changed).
    void fileChanged(const QString& path);
    // A file was made. It may have been made whole (a hard link, a temporary file linked in
    // as Qt's QFile::copy does: no close event comes under its name), or opened to be
    // written, which fileBeingWritten() then tells.
    void fileAppeared(const QString& path);
    // A file is being written: it is not complete before it is closed.
    void fileBeingWritten(const QString& path);
    // A folder appeared in a watched one (made or moved in) and is watched from now on:
    // what it holds already has to be looked at.
    void folderAppeared(const QString& path);
    void folderLost(const QString& folder);
    // A lost folder is back and watched again: what it holds has to be looked at.
    void folderBack(const QString& folder);
    // Changes were lost (too many at once): every watched folder has to be looked at again.
    void changesLost();
    // Something the watcher cannot do, as a sentence for the user.
    void problem(const QString& text);
};
