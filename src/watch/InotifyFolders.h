#pragma once

#include "watch/FolderChanges.h"

#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>

// Folders watched through inotify: a file counts as changed when it was closed after being
// written or moved in, never while it is still open for writing; files made and files
// being written are told too (fileAppeared, fileBeingWritten), once per writing. Recursive watchers
// watch every subfolder, including ones made later. A watched folder that goes (deleted, moved
// away, unmounted) is reported once and looked for every second until it is back. Idle,
// it wakes up for nothing: the event loop only hears of the inotify descriptor when there
// are events.
class InotifyFolders final : public FolderChanges {
    Q_OBJECT
public:
    // skip(path) names folders of the program's own that are never watched.
    InotifyFolders(bool recursive, std::function<bool(const QString&)> skip);
    ~InotifyFolders() override;

    // False when inotify cannot be had (then problem() has said why).
    bool isValid() const { return descriptor_ >= 0; }

    void watch(const QString& folder) override;

private:
    void readEvents();
    void handleEvent(int watchDescriptor, quint32 mask, const QString& name);
    // Watches the folder and, when recursive, its subfolders; false when the folder itself
    // cannot be watched.
    bool watchTree(const QString& folder);
    bool addWatch(const QString& folder);
    void forgetTree(const QString& folder);
    void loseRoot(const QString& root);
    void lookForLostRoots();

    bool recursive_;
    std::function<bool(const QString&)> skip_;
    int descriptor_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QHash<int, QString> folders_; // watch descriptor -> folder
    QHash<QString, int> watches_; // folder -> watch descriptor
    QSet<QString> roots_;
    QSet<QString> lostRoots_;
    QTimer lostRootsTimer_;
    QSet<QString> beingWritten_; // told once per writing, until the file is closed
};
