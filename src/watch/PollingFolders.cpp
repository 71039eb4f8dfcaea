/*
 * Polls the watched roots on one timer. Each tick walks every root, stamps its regular files and
 * compares them with the stamps kept from the tick before, reporting new or restamped files as
 * changed. A root's first listing, and the one taken when a lost root returns, only becomes the
 * baseline, and deleted files are never reported.
 */
#include "watch/PollingFolders.h"

#include "watch/FolderTree.h"

#include <QFileInfo>

PollingFolders::PollingFolders(
    std::chrono::milliseconds interval, bool recursive, std::function<bool(const QString&)> skip)
    : recursive_(recursive)
    , skip_(std::move(skip))
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &PollingFolders::lookAll);
}

void PollingFolders::watch(const QString& folder)
{
    roots_.append(folder);
    if (QFileInfo(folder).isDir()) {
        seen_.insert(folder, filesUnder(folder));
    } else {
        lostRoots_.insert(folder);
        emit folderLost(folder);
    }
    // Starting again restarts the interval; a lost root stays in roots_ and is polled so its
    // return is seen.
    timer_.start();
}

QHash<QString, FileStamp> PollingFolders::filesUnder(const QString& folder) const
{
    QHash<QString, FileStamp> files;
    walkFolderTree(folder, recursive_, skip_, [&files](const QString& path, bool isFolder) {
        if (isFolder)
            return;
        if (const std::optional<FileStamp> stamp = regularFileStamp(path))
            files.insert(path, *stamp);
    });
    return files;
}

void PollingFolders::lookAll()
{
    for (const QString& root : std::as_const(roots_)) {
        const bool present = QFileInfo(root).isDir();
        if (!present) {
            if (!lostRoots_.contains(root)) {
                lostRoots_.insert(root);
                seen_.remove(root);
                emit folderLost(root);
            }
            continue;
        }
        QHash<QString, FileStamp> now = filesUnder(root);
        // A returning root reports no files itself: its listing becomes the baseline, and
        // folderBack tells the listener to look at it.
        if (lostRoots_.remove(root)) {
            seen_.insert(root, std::move(now));
            emit folderBack(root);
            continue;
        }
        const QHash<QString, FileStamp> before = seen_.value(root);
        QStringList changed;
        for (auto file = now.cbegin(); file != now.cend(); ++file) {
            const auto earlier = before.constFind(file.key());
            // A file counts as changed when it is new to the root or its stamp differs: one that
            // grew from 10 to 20 bytes between ticks is reported once, then not again while it
            // stands still.
            if (earlier == before.cend() || *earlier != file.value())
                changed.append(file.key());
        }
        seen_.insert(root, std::move(now));
        for (const QString& path : std::as_const(changed))
            emit fileChanged(path);
    }
}
