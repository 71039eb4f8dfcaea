/*
 * Carries files from change signals to finished conversions. Inotify or polling signals, and walks
 * of the folders, go through consider() or considerAppeared(). These drop contents whose stamp
 * WatchState already records and hand the rest to the SettleQueue. Its settled signal lands in
 * takeSettled(), which probes the file and queues it. startMore() then launches queued files, one
 * BatchEngine each, up to the plan's simultaneous limit, and engine signals record the outcome,
 * dispose of the source and free the slot. stopping_ shuts every step once stop() or abort() is
 * called.
 */
#include "watch/FolderWatch.h"

#include "engine/ConversionTargets.h"
#include "engine/EncoderLog.h"
#include "engine/ProgressParser.h"
#include "media/MediaProbe.h"
#include "watch/FileSystemKind.h"
#include "watch/FolderTree.h"
#include "watch/IgnoredNames.h"
#include "watch/InotifyFolders.h"
#include "watch/PollingFolders.h"
#include "watch/SettleQueue.h"

#include <QFileInfo>

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// One file being converted: a run of the batch engine with that file alone.
struct FolderWatch::Conversion {
    // Owned here until conversionEnded releases it to deleteLater, since that runs inside the
    // engine's own finished signal.
    std::unique_ptr<BatchEngine> engine = std::make_unique<BatchEngine>();
    Ready file;
    // Begins as chooseTarget's choice and becomes the engine's real target when the job starts;
    // isOwnFile and chooseTarget compare against it.
    QString target;
};

FolderWatch::FolderWatch(WatchPlan plan, const MediaProber& prober, QObject* parent)
    : QObject(parent)
    , plan_(std::move(plan))
    , prober_(prober)
    , state_(plan_.stateFile)
    , settle_(std::make_unique<SettleQueue>(plan_.settleTime))
    , logPath_(plan_.conversion.targetDir + QString::fromUtf16(EncoderLog::fileName))
{
    // A cut file is of no use to anyone, and its source is converted at the next start.
    plan_.conversion.keepStoppedTargets = false;
    // Settling is the only way into the queue: every considered file reaches takeSettled through
    // this connection.
    connect(settle_.get(), &SettleQueue::settled, this, &FolderWatch::takeSettled);
}

FolderWatch::~FolderWatch() = default;

bool FolderWatch::start()
{
    // A problem loading the state is reported, and the watch goes on.
    if (const std::optional<QString> problemText = state_.load())
        emit problem(*problemText);
    // Watches are in place before the first walk, so a file made during the walk still comes as a
    // change event.
    if (!watchFolders())
        return false;
    // With newOnly, files already there are not considered unless they change later.
    if (!plan_.newOnly) {
        for (const QString& folder : std::as_const(plan_.folders))
            lookAt(folder);
    }
    // The state file's text and the folder listings of the start are freed; the heap they
    // took is given back, since a watcher idles for days.
    ::malloc_trim(0);
    return true;
}

bool FolderWatch::watchFolders()
{
    for (const QString& folder : std::as_const(plan_.folders)) {
        // An explicit poll interval polls every folder; otherwise only folders on a file system
        // without change events are polled, at the default interval.
        const QString fileSystem = plan_.pollInterval ? QString() : eventlessFileSystem(folder);
        if (plan_.pollInterval || !fileSystem.isEmpty()) {
            const std::chrono::milliseconds interval
                = plan_.pollInterval.value_or(WatchPlan::defaultPollInterval);
            // One poller and one inotify instance serve all folders, each made on first need, so
            // both can run at once for different folders.
            if (!polling_) {
                polling_ = std::make_unique<PollingFolders>(interval, plan_.recursive,
                    [this](const QString& path) { return isSkippedFolder(path); });
                connectChanges(polling_.get());
            }
            polling_->watch(folder);
            emit watching(folder, QStringLiteral("polling"), fileSystem, interval);
            continue;
        }
        if (!inotify_) {
            inotify_ = std::make_unique<InotifyFolders>(
                plan_.recursive, [this](const QString& path) { return isSkippedFolder(path); });
            // Without inotify start() fails as a whole, and the user is pointed at polling
            // instead.
            if (!inotify_->isValid()) {
                emit problem(tr("inotify cannot be used (%1): give --poll to poll the folders "
                                "instead.")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
                return false;
            }
            connectChanges(inotify_.get());
        }
        inotify_->watch(folder);
        emit watching(folder, QStringLiteral("inotify"), {}, {});
    }
    return true;
}

void FolderWatch::connectChanges(FolderChanges* changes)
{
    connect(changes, &FolderChanges::fileChanged, this, &FolderWatch::consider);
    connect(changes, &FolderChanges::fileAppeared, this, &FolderWatch::considerAppeared);
    // A file being written cannot settle: it leaves the settle queue, and its close comes later as
    // fileChanged. Because it is no longer unannounced, consider() announces it then.
    connect(changes, &FolderChanges::fileBeingWritten, this, [this](const QString& path) {
        settle_->remove(path);
        unannounced_.remove(path);
    });
    connect(changes, &FolderChanges::folderAppeared, this, &FolderWatch::lookAt);
    connect(changes, &FolderChanges::folderLost, this, &FolderWatch::folderLost);
    // A returning folder may hold files that came while it was gone.
    connect(changes, &FolderChanges::folderBack, this, [this](const QString& folder) {
        emit folderBack(folder);
        lookAt(folder);
    });
    // After an overflow every root is walked again; stamps recorded in the state keep converted
    // contents from being redone.
    connect(changes, &FolderChanges::changesLost, this, [this] {
        for (const QString& folder : std::as_const(plan_.folders))
            lookAt(folder);
    });
    connect(changes, &FolderChanges::problem, this, &FolderWatch::problem);
}

void FolderWatch::lookAt(const QString& folder)
{
    // The move folder is not entered; each file found goes through consider() as if it had just
    // changed.
    walkFolderTree(
        folder, plan_.recursive, [this](const QString& path) { return isSkippedFolder(path); },
        [this](const QString& path, bool isFolder) {
            if (!isFolder)
                consider(path);
        });
}

void FolderWatch::consider(const QString& path)
{
    if (!isNewContent(path))
        return;
    // arrived() comes once per settling: not again for a file already waiting, and not here for an
    // appeared one, which takeSettled announces.
    if (!settle_->contains(path) && !unannounced_.contains(path))
        emit arrived(path);
    settle_->add(path);
}

void FolderWatch::considerAppeared(const QString& path)
{
    // A file already settling keeps its state; an appeared one waits unannounced, since it may
    // have been made empty and be about to be written.
    if (!isNewContent(path) || settle_->contains(path))
        return;
    unannounced_.insert(path);
    settle_->add(path);
}

bool FolderWatch::isNewContent(const QString& path)
{
    // Checking stopping_ here closes every path into the settle queue after stop().
    if (stopping_ || isIgnoredName(QFileInfo(path).fileName()) || isOwnFile(path))
        return false;
    const std::optional<FileStamp> stamp = regularFileStamp(path);
    if (!stamp)
        return false;
    // Only an equal stamp counts as handled: a file recorded at 1000 bytes that now has 1200, or a
    // new modification time, is converted again.
    if (const std::optional<WatchState::Record> record = state_.record(path);
        record && record->stamp == *stamp) {
        emit skipped(path, record->failed ? SkipReason::FailedBefore : SkipReason::ConvertedBefore);
        return false;
    }
    return true;
}

void FolderWatch::takeSettled(const QString& path, const FileStamp& stamp)
{
    if (stopping_)
        return;
    // remove() is true only for an appeared file, which is announced now that it has settled.
    if (unannounced_.remove(path))
        emit arrived(path);
    // A source being converted is not converted twice at once; conversionEnded considers it again.
    if (isConverting(path)) {
        lookAgain_.insert(path);
        return;
    }
    // An older queued entry of the same file gives way to this settled one with its newer stamp.
    queue_.removeIf([&path](const Ready& ready) { return ready.source == path; });
    // Probing waits for settling, so a half-written file is never probed.
    const std::optional<MediaFacts> facts = probeMedia(path, prober_);
    if (!facts) {
        emit skipped(path, SkipReason::NotMedia);
        return;
    }
    queue_.append({path, stamp, facts->durationSeconds});
    startMore();
}

void FolderWatch::startMore()
{
    // Runs after every change to the queue or the slots. With simultaneous 2, one running and
    // three queued, one more is launched and two stay queued.
    while (!stopping_ && int(running_.size()) < plan_.conversion.simultaneous && !queue_.isEmpty())
        launch(queue_.takeFirst());
}

void FolderWatch::launch(const Ready& ready)
{
    // The stamp is read again, as a file can wait in the queue long after it settled.
    const std::optional<FileStamp> stamp = regularFileStamp(ready.source);
    if (!stamp) {
        emit skipped(ready.source, SkipReason::Gone);
        return;
    }
    if (*stamp != ready.stamp) { // written again while it waited: it settles anew
        consider(ready.source);
        return;
    }
    auto conversion = std::make_unique<Conversion>();
    conversion->file = ready;
    BatchPlan plan = plan_.conversion;
    // Each engine run has this one job; listedSources lists this source and every running one.
    plan.jobs = {{ready.source, float(ready.seconds)}};
    plan.listedSources = {ready.source};
    for (const auto& other : running_)
        plan.listedSources.append(other->file.source);
    // chooseTarget may add names to plan.takenTargets, so it runs before the plan goes to the
    // engine.
    conversion->target = chooseTarget(ready.source, plan.takenTargets);

    // The lambdas hold the Conversion by reference; it stays put while running_ grows because the
    // vector only moves its unique_ptr.
    Conversion& entry = *conversion;
    BatchEngine& engine = *entry.engine;
    connect(&engine, &BatchEngine::jobStarted, this, [this, &entry](int job) {
        entry.target = entry.engine->targetOf(job);
        emit started(entry.file.source, entry.target);
    });
    connect(&engine, &BatchEngine::jobFinished, this,
        [this, &entry](int, JobOutcome outcome) { conversionFinished(entry, outcome); });
    connect(&engine, &BatchEngine::finished, this, [this, &entry] { conversionEnded(&entry); });
    // Pushed before start(), so conversionEnded can find the entry even if the engine signals
    // during start().
    running_.push_back(std::move(conversion));
    engine.start(plan);
}

// The source's own target name, unless another source's output (recorded, or being
// written) has it: then the next free name, which the engine is told to avoid as well.
QString FolderWatch::chooseTarget(const QString& source, QStringList& taken) const
{
    // A path is taken when the state records another source for it or a running conversion writes
    // it (compared without case). Each taken path is added to taken.
    const auto takenByAnother = [&](const QString& path) {
        const QString owner = state_.sourceOfTarget(path);
        bool isTaken = !owner.isEmpty() && owner != source;
        for (const auto& other : running_)
            isTaken = isTaken || other->target.compare(path, Qt::CaseInsensitive) == 0;
        if (isTaken)
            taken.append(path);
        return isTaken;
    };
    return firstFreeTargetPath(
        targetPathFor(plan_.conversion.targetDir, source, plan_.conversion.extension),
        takenByAnother);
}

void FolderWatch::conversionFinished(Conversion& conversion, JobOutcome outcome)
{
    const Ready& file = conversion.file;
    // A Converted result is recorded at once for Keep. For other actions afterSuccess records it
    // before the source is touched.
    switch (outcome) {
    case JobOutcome::Converted:
        emit finished(file.source, conversion.target, outcome, {});
        if (plan_.then.action == SourceAfterSuccess::Action::Keep)
            remember(file.source, {file.stamp, conversion.target, false});
        else
            afterSuccess(conversion);
        return;
    case JobOutcome::Failed:
        // Recorded with its stamp and no target, so the same content is skipped as FailedBefore
        // until it changes.
        remember(file.source, {file.stamp, {}, true});
        emit finished(
            file.source, conversion.target, outcome, conversion.engine->state().errorText);
        return;
    // A stopped conversion is not remembered, so its source is converted at the next start.
    case JobOutcome::Stopped:
        emit finished(file.source, conversion.target, outcome, {});
        return;
    case JobOutcome::Skipped:
        emit skipped(file.source, SkipReason::Gone);
        return;
    }
}

void FolderWatch::afterSuccess(const Conversion& conversion)
{
    const Ready& file = conversion.file;
    // Recorded first, so the conversion counts as done even when disposal fails and the source
    // stays.
    remember(file.source, {file.stamp, conversion.target, false});
    // When untrustedOutputReason gives a reason, the source is kept where it is and the record
    // stands.
    if (const std::optional<QString> reason
        = untrustedOutputReason(conversion.target, file.seconds, prober_)) {
        emit sourceKept(file.source, *reason);
        return;
    }
    const SourceDisposal disposal = disposeOfSource(plan_.then, file.source);
    if (disposal.done)
        emit sourceDisposed(file.source, plan_.then.action, disposal.destination);
    else
        emit sourceKept(file.source, disposal.problem);
}

void FolderWatch::remember(const QString& source, const WatchState::Record& record)
{
    state_.remember(source, record);
    // The state is saved after every record; problemText is empty when saving worked.
    const std::optional<QString> problemText = state_.save();
    // A full disk would say so after every file: once is enough until it changes.
    if (problemText && *problemText != lastProblem_)
        emit problem(*problemText);
    // A good save clears lastProblem_, so the same problem is reported again should it come back.
    lastProblem_ = problemText.value_or(QString());
}

void FolderWatch::conversionEnded(Conversion* conversion)
{
    // Looked up by address; an entry that abort() has already cleared is not found, and nothing
    // happens.
    const auto found = std::find_if(running_.begin(), running_.end(),
        [conversion](const auto& entry) { return entry.get() == conversion; });
    if (found == running_.end())
        return;
    const QString source = conversion->file.source;
    // The engine is deleted once its signal has returned.
    conversion->engine.release()->deleteLater();
    // Erased before startMore() below, so the freed slot can be filled at once.
    running_.erase(found);
    // A source that changed during its conversion is considered again now, against its new stamp.
    if (lookAgain_.remove(source))
        consider(source);
    startMore();
    // During a stop(), the last engine to end brings stopped().
    if (stopping_ && running_.empty())
        emit stopped();
}

void FolderWatch::stopWatching()
{
    // Resetting the watchers destroys them, closing the inotify descriptor and the poll timer;
    // work still pending is held off by stopping_.
    stopping_ = true;
    settle_->clear();
    unannounced_.clear();
    queue_.clear();
    inotify_.reset();
    polling_.reset();
}

void FolderWatch::stop()
{
    // A second stop() does nothing; abort() can still follow.
    if (stopping_)
        return;
    stopWatching();
    if (running_.empty()) {
        emit stopped();
        return;
    }
    // stopped() then comes from conversionEnded once the last engine has finished.
    for (const auto& conversion : running_)
        conversion->engine->interrupt();
}

void FolderWatch::abort()
{
    stopWatching();
    for (const auto& conversion : running_)
        conversion->engine->abort();
    // Clearing running_ destroys each Conversion with its engine, so conversionEnded has nothing
    // left to find.
    running_.clear();
    emit stopped();
}

bool FolderWatch::isOwnFile(const QString& path) const
{
    // The log, every recorded target, anything in the move folder and every target being written
    // are the program's own files, never sources.
    if (path == logPath_ || state_.isTarget(path) || isSkippedFolder(path))
        return true;
    return std::any_of(running_.cbegin(), running_.cend(),
        [&path](const auto& conversion) { return conversion->target == path; });
}

bool FolderWatch::isSkippedFolder(const QString& path) const
{
    const QString& moved = plan_.then.moveFolder;
    // The slash keeps a sibling such as "done2" from matching the move folder "done"; an empty
    // move folder matches nothing.
    return !moved.isEmpty() && (path == moved || path.startsWith(moved + u'/'));
}

bool FolderWatch::isConverting(const QString& source) const
{
    return std::any_of(running_.cbegin(), running_.cend(),
        [&source](const auto& conversion) { return conversion->file.source == source; });
}
