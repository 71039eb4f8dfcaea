/*
 * Turns raw inotify events into FolderChanges signals. One nonblocking descriptor carries every
 * watch; a socket notifier wakes readEvents, which drains it and passes each event to handleEvent.
 * Two hashes map watch descriptors and folders both ways, so that a vanished folder's whole
 * subtree can be unwatched. Roots that vanish go into a lost set that a one-second timer retries
 * until they can be watched again. beingWritten_ lets IN_MODIFY through once per writing, until a
 * close after writing or a move in clears it.
 */
#include "watch/InotifyFolders.h"

#include "watch/FolderTree.h"
#include "watch/IgnoredNames.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int lostRootsCheckMs = 1000;

// IN_ONLYDIR makes a watch on anything but a folder fail, and IN_EXCL_UNLINK drops events for
// children already unlinked.
constexpr quint32 watchMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_MODIFY | IN_DELETE_SELF
    | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

} // namespace

InotifyFolders::InotifyFolders(bool recursive, std::function<bool(const QString&)> skip)
    : recursive_(recursive)
    , skip_(std::move(skip))
{
    lostRootsTimer_.setInterval(lostRootsCheckMs);
    connect(&lostRootsTimer_, &QTimer::timeout, this, &InotifyFolders::lookForLostRoots);
    // On failure descriptor_ stays negative: isValid() is false, no notifier is made and addWatch
    // refuses every folder.
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &InotifyFolders::readEvents);
}

InotifyFolders::~InotifyFolders()
{
    notifier_.reset();
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void InotifyFolders::watch(const QString& folder)
{
    roots_.insert(folder);
    // A root that cannot be watched now is handed to the lost-roots timer and retried each second.
    if (!watchTree(folder))
        loseRoot(folder);
}

bool InotifyFolders::watchTree(const QString& folder)
{
    if (!addWatch(folder))
        return false;
    if (recursive_) {
        // A subfolder whose watch fails is not reported lost; only the root's own watch decides
        // the result.
        walkFolderTree(folder, true, skip_, [this](const QString& path, bool isFolder) {
            if (isFolder)
                addWatch(path);
        });
    }
    return true;
}

bool InotifyFolders::addWatch(const QString& folder)
{
    if (descriptor_ < 0)
        return false;
    const int watchDescriptor
        = ::inotify_add_watch(descriptor_, QFile::encodeName(folder).constData(), watchMask);
    if (watchDescriptor < 0) {
        // Only a reached watch limit is told to the user; other failures, such as a missing
        // folder, just give false.
        if (errno == ENOSPC)
            emit problem(tr("The system's limit of inotify watches is reached: \"%1\" is not "
                            "watched (raise fs.inotify.max_user_watches).")
                             .arg(folder));
        return false;
    }
    folders_.insert(watchDescriptor, folder);
    watches_.insert(folder, watchDescriptor);
    return true;
}

void InotifyFolders::readEvents()
{
    // Aligned so events can be read in place; the loop reads until read() gives nothing or fails,
    // as it does with EAGAIN once the nonblocking descriptor is empty.
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t length = ::read(descriptor_, buffer.data(), buffer.size());
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            // The name is padded with NULs to its length.
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            handleEvent(event->wd, event->mask, name);
            // Each record is the fixed header plus len bytes of padded name, so this steps to the
            // next one.
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

void InotifyFolders::handleEvent(int watchDescriptor, quint32 mask, const QString& name)
{
    if (mask & IN_Q_OVERFLOW) {
        emit changesLost();
        return;
    }
    // An event for a watch already forgotten, such as the IN_IGNORED that follows inotify_rm_watch
    // in forgetTree, finds no folder and is dropped.
    const QString folder = folders_.value(watchDescriptor);
    if (folder.isEmpty())
        return;
    // The watched folder itself went: it and every watch below it are dropped, and only a root is
    // looked for again.
    if (mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        forgetTree(folder);
        if (roots_.contains(folder))
            loseRoot(folder);
        return;
    }
    const QString path = folder + u'/' + name;
    if (mask & IN_ISDIR) {
        // A new subfolder is announced only once its watch is in place, so the walk that follows
        // catches files made before the watch took hold.
        if (recursive_ && (mask & (IN_CREATE | IN_MOVED_TO)) && !skip_(path) && !isIgnoredName(name)
            && watchTree(path))
            emit folderAppeared(path);
        return;
    }
    if (mask & IN_MODIFY) {
        // Only the first IN_MODIFY of a writing passes, so a file written in many pieces brings
        // one fileBeingWritten.
        if (!beingWritten_.contains(path)) {
            beingWritten_.insert(path);
            emit fileBeingWritten(path);
        }
        return;
    }
    if (mask & IN_CREATE) {
        emit fileAppeared(path);
        return;
    }
    if (mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) {
        // Closing after writing, or moving in, ends the writing, so the next IN_MODIFY is told
        // again.
        beingWritten_.remove(path);
        emit fileChanged(path);
    }
}

void InotifyFolders::forgetTree(const QString& folder)
{
    const QString inside = folder + u'/';
    for (auto watch = watches_.begin(); watch != watches_.end();) {
        // The trailing slash keeps "/a/bc" from being taken as lying inside "/a/b".
        if (watch.key() == folder || watch.key().startsWith(inside)) {
            // A folder moved away is still watched where it went: the watch ends here.
            ::inotify_rm_watch(descriptor_, watch.value());
            folders_.remove(watch.value());
            watch = watches_.erase(watch);
        } else {
            ++watch;
        }
    }
}

void InotifyFolders::loseRoot(const QString& root)
{
    if (lostRoots_.contains(root))
        return;
    lostRoots_.insert(root);
    emit folderLost(root);
    lostRootsTimer_.start();
}

void InotifyFolders::lookForLostRoots()
{
    // A copy is walked, as roots are removed from lostRoots_ during the loop.
    const QSet<QString> lost = lostRoots_;
    for (const QString& root : lost) {
        if (!QFileInfo(root).isDir() || !watchTree(root))
            continue;
        lostRoots_.remove(root);
        emit folderBack(root);
    }
    // The timer runs only while some root is lost.
    if (lostRoots_.isEmpty())
        lostRootsTimer_.stop();
}
