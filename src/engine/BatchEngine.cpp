/*
 * Runs a batch of encoder jobs a few at a time on the event loop, and reports each job's start,
 * progress and outcome through signals. start copies the plan and queues launchMore. launchMore
 * launches jobs up to the plan's simultaneous limit, and emits finished once no job runs and none
 * remains. Each launched job gets a Running entry in active_: it either reads the source's streams
 * on a worker thread first or starts its encoder at once. The encoder writes into a private
 * temporary folder named after the target folder, and a converted file is renamed from there to
 * its claimed target.
 */
#include "engine/BatchEngine.h"

#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "engine/EncoderJob.h"
#include "engine/EncoderWriteErrorWatch.h"
#include "engine/ProgressParser.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

const char* const BatchEngine::failedConversionText
    = QT_TR_NOOP("Possibly unsupported format or incorrect conversion settings.");

namespace {

const char* const stopFailedLabel
    = QT_TRANSLATE_NOOP("BatchEngine", "Could not stop conversion process.");

bool isFile(const QString& path)
{
    // An empty path counts as no file, and so does a folder; such jobs are skipped, and their
    // seconds stay out of the total.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

// A job whose encoder runs.
struct BatchEngine::Running {
    int job = 0;
    QString staged; // where the encoder writes, inside the run's private folder
    // Media seconds the encoder has reached, clamped to the job's length; counted into the
    // estimate of time left.
    float reachedSeconds = 0;
    bool stopped = false; // Stop reached this job's encoder, or its reading of the source
    EncoderWriteErrorWatch writeErrors;
    // While the source's streams are read the job has no encoder yet; the answer of the
    // reading goes to this object, so that it is dropped with the job.
    std::unique_ptr<QObject> reading;
    QStringList sideFiles;
    std::unique_ptr<EncoderJob> encoder; // null while the source's streams are read
};

BatchEngine::BatchEngine(QObject* parent)
    : QObject(parent)
{
}

BatchEngine::~BatchEngine()
{
    abort();
}

void BatchEngine::start(const BatchPlan& plan)
{
    plan_ = plan;
    // A plan asking for 0 or fewer jobs at once still runs one job at a time.
    plan_.simultaneous = std::max(plan_.simultaneous, 1);
    state_ = RunState{};
    for (const BatchJob& job : plan_.jobs) {
        if (isFile(job.source))
            state_.totalSeconds += job.seconds;
    }
    sourceNames_ = SourceNames(plan_.listedSources);
    // When the staging folder cannot be made, each job fails at launch.
    staging_ = std::make_unique<QTemporaryDir>(plan_.targetDir + QStringLiteral(".pellora-XXXXXX"));
    log_.reset();
    usedTargets_.clear();
    // Taken targets are compared case-folded, so "Clip.mp4" and "clip.MP4" count as one name.
    for (const QString& taken : std::as_const(plan_.takenTargets))
        usedTargets_.insert(taken.toCaseFolded());
    targets_ = QList<QString>(plan_.jobs.size());
    nextJob_ = 0;
    running_ = true;
    paused_ = false;
    clock_.start();
    // Jobs start only once control is back in the event loop, after start() has returned.
    QMetaObject::invokeMethod(this, &BatchEngine::launchMore, Qt::QueuedConnection);
}

void BatchEngine::requestStop()
{
    if (!running_)
        return;
    // A paused run is resumed first, so its encoders are running when they are asked to stop; this
    // also queues launchMore.
    setPaused(false);
    state_.stopRequested = true;
    for (const auto& running : active_) {
        // Marked even while the streams are read, so streamsRead ends the job as Stopped instead
        // of starting an encoder.
        running->stopped = true;
        if (running->encoder && !running->encoder->stop())
            state_.recordFailure(tr(stopFailedLabel));
    }
}

void BatchEngine::interrupt()
{
    if (!running_)
        return;
    // Marks the remaining jobs as used up, so none of them starts; launchMore emits finished once
    // the running jobs have ended.
    nextJob_ = int(plan_.jobs.size());
    requestStop();
    QMetaObject::invokeMethod(this, &BatchEngine::launchMore, Qt::QueuedConnection);
}

void BatchEngine::setPaused(bool paused)
{
    if (!running_ || paused == paused_)
        return;
    paused_ = paused;
    for (const auto& running : active_) {
        if (running->encoder)
            paused ? running->encoder->pause() : running->encoder->resume();
    }
    // The clock stops while paused, so the estimate of time left does not count the pause.
    if (paused) {
        clock_.pause();
        return;
    }
    clock_.resume();
    QMetaObject::invokeMethod(this, &BatchEngine::launchMore, Qt::QueuedConnection);
}

void BatchEngine::abort()
{
    if (!running_)
        return;
    running_ = false;
    // Every group is asked to end before any is waited for.
    for (const auto& running : active_) {
        if (running->encoder)
            running->encoder->stop();
    }
    // One deadline shared by all the encoders, so the whole wait lasts at most killGraceMs instead
    // of that much for each encoder.
    const QDeadlineTimer deadline(EncoderJob::killGraceMs);
    for (const auto& running : active_) {
        if (running->encoder)
            running->encoder->abort(deadline);
    }
    active_.clear();
    staging_.reset();
    log_.reset();
}

int BatchEngine::runningJobs() const
{
    return int(active_.size());
}

std::optional<double> BatchEngine::secondsLeft() const
{
    if (!running_)
        return std::nullopt;
    return estimateSecondsLeft(mediaSecondsDone(), state_.totalSeconds, clock_.seconds());
}

double BatchEngine::mediaSecondsDone() const
{
    double done = state_.doneSeconds;
    for (const auto& running : active_)
        done += running->reachedSeconds;
    return done;
}

void BatchEngine::launchMore()
{
    // launch may end a job at once (skipped or failed) without adding it to active_, so the loop
    // goes on to the next job in the same pass.
    while (
        running_ && !paused_ && runningJobs() < plan_.simultaneous && nextJob_ < plan_.jobs.size())
        launch(nextJob_++);
    // The run ends only here, when nothing runs and no job is left; the staging folder and the log
    // are dropped before finished is emitted.
    if (running_ && active_.empty() && nextJob_ >= plan_.jobs.size()) {
        running_ = false;
        staging_.reset();
        log_.reset();
        emit finished();
    }
}

void BatchEngine::launch(int job)
{
    const BatchJob& file = plan_.jobs[job];
    // A source that is no longer a file is Skipped without claiming a target or emitting
    // jobStarted.
    if (!isFile(file.source)) {
        emit jobFinished(job, JobOutcome::Skipped);
        return;
    }
    const QString target = claimTarget(job);
    emit jobStarted(job);
    // A failed job still adds its seconds to the done total, so the done seconds still add up to
    // the total.
    if (!staging_->isValid() || clearOldTarget(target, sourceNames_) != TargetClearance::Clear) {
        state_.doneSeconds += file.seconds;
        fail(job);
        return;
    }
    auto running = std::make_unique<Running>();
    running->job = job;
    // The staged file takes the target's file name: a target "/out/clip.mp4" is written as
    // "clip.mp4" in the staging folder.
    running->staged = staging_->filePath(target.mid(target.lastIndexOf(u'/') + 1));
    Running& entry = *running;
    active_.push_back(std::move(running));
    if (plan_.keepStreams)
        readStreams(entry);
    else
        startEncoder(entry,
            buildEncoderInvocation(plan_.programDir, file.source, entry.staged, plan_.options));
}

// Reads the source's streams on a worker thread; streamsRead() goes on with the answer on
// this thread, unless the job has gone by then.
void BatchEngine::readStreams(Running& running)
{
    using Answer = std::optional<SourceStreams>;
    running.reading = std::make_unique<QObject>();
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> answer = promise->future();
    QThreadPool::globalInstance()->start(
        [promise, reader = plan_.keepStreams->reader, source = plan_.jobs[running.job].source] {
            promise->start();
            promise->addResult(reader->read(source, {}));
            promise->finish();
        });
    answer.then(running.reading.get(),
        [this, &running](const Answer& streams) { streamsRead(running, streams); });
}

// Starts the encoder with the planned streams. A source that cannot be read now gets the
// options alone, and the encoder tells what is wrong with it.
void BatchEngine::streamsRead(Running& running, const std::optional<SourceStreams>& streams)
{
    const int job = running.job;
    // Stop arrived while the streams were read: the job ends as Stopped, with no encoder started
    // and nothing staged.
    if (running.stopped) {
        takeRunning(running);
        emit jobFinished(job, JobOutcome::Stopped);
        launchMore();
        return;
    }
    const QString& source = plan_.jobs[job].source;
    if (!streams) {
        startEncoder(running,
            buildEncoderInvocation(plan_.programDir, source, running.staged, plan_.options));
        return;
    }
    const StreamKeeping& keeping = *plan_.keepStreams;
    const StreamPlan streamPlan
        = planStreams(*streams, keeping.container, {keeping.video, keeping.audio, running.staged});
    for (const SideFile& side : streamPlan.sideFiles) {
        running.sideFiles += side.path;
        QFile file(side.path);
        // NewOnly refuses a file that already exists; that, or a short write, fails the job before
        // any encoder starts.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
            || file.write(side.content) != side.content.size()) {
            failBeforeEncoding(running);
            return;
        }
    }
    startEncoder(running,
        buildPlannedInvocation(plan_.programDir, source, running.staged, plan_.options, streamPlan),
        leftOutLine(streamPlan));
}

void BatchEngine::startEncoder(
    Running& running, const EncoderInvocation& invocation, const QString& leftOut)
{
    const int job = running.job;
    running.encoder = std::make_unique<EncoderJob>();
    EncoderJob* encoder = running.encoder.get();
    if (!encoder->start(invocation)) {
        failBeforeEncoding(running);
        return;
    }
    // The log is made in the target folder when the first encoder starts, and every later job of
    // the run shares it.
    if (!log_)
        log_.emplace(plan_.targetDir);
    if (!leftOut.isEmpty()) {
        log_->append(plan_.jobs[job].source + QStringLiteral(": ") + leftOut + u'\n');
        emit streamsLeftOut(job, leftOut);
    }
    encoder->setLog(&*log_);
    // A job started during a pause, such as one whose streams were read meanwhile, is paused at
    // once.
    if (paused_)
        encoder->pause();
    connect(encoder, &EncoderJob::output, this,
        [this, &running](const QString& text) { handleOutput(running, text); });
    // jobEnded finds the job by its encoder, and does nothing when no entry holds that encoder any
    // more.
    connect(encoder, &EncoderJob::ended, this,
        [this, encoder](bool succeeded) { jobEnded(encoder, succeeded); });
}

std::unique_ptr<BatchEngine::Running> BatchEngine::takeRunning(const Running& running)
{
    const auto found = std::find_if(active_.begin(), active_.end(),
        [&running](const auto& entry) { return entry.get() == &running; });
    std::unique_ptr<Running> taken = std::move(*found);
    active_.erase(found);
    return taken;
}

void BatchEngine::failBeforeEncoding(Running& running)
{
    const int job = running.job;
    state_.doneSeconds += plan_.jobs[job].seconds;
    removeSideFiles(*takeRunning(running));
    fail(job);
    // Also reached from launchMore(): the next job starts from the event loop.
    QMetaObject::invokeMethod(this, &BatchEngine::launchMore, Qt::QueuedConnection);
}

void BatchEngine::removeSideFiles(const Running& running)
{
    for (const QString& path : running.sideFiles)
        QFile::remove(path);
}

// The job's target: its own name in the target folder, unless an earlier job of this run
// claimed that name already.
QString BatchEngine::claimTarget(int job)
{
    // Tries the plain target path, then further candidates from firstFreeTargetPath, until one is
    // not already used by this run in case-folded form.
    const QString target = firstFreeTargetPath(
        targetPathFor(plan_.targetDir, plan_.jobs[job].source, plan_.extension),
        [this](const QString& path) { return usedTargets_.contains(path.toCaseFolded()); });
    usedTargets_.insert(target.toCaseFolded());
    targets_[job] = target;
    return target;
}

void BatchEngine::handleOutput(Running& running, const QString& text)
{
    running.writeErrors.scan(text);
    const float seconds = plan_.jobs[running.job].seconds;
    // The seconds the other jobs have done, so that parseProgress can give the overall percentage
    // as well as this job's.
    const double othersDone = mediaSecondsDone() - running.reachedSeconds;
    const ProgressUpdate update
        = parseProgress(text, seconds, state_.totalSeconds, float(othersDone));
    // The reached time is kept only for a job of known length: 75.2 s in a 60 s job counts as 60.
    if (const std::optional<float> reached = readProgressSeconds(text); reached && seconds > 0)
        running.reachedSeconds = std::clamp(*reached, 0.0f, seconds);
    if (update.current && update.overall)
        emit progressChanged(running.job, *update.current, *update.overall);
}

void BatchEngine::jobEnded(EncoderJob* encoder, bool succeeded)
{
    const auto found = std::find_if(active_.begin(), active_.end(),
        [encoder](const auto& running) { return running->encoder.get() == encoder; });
    if (found == active_.end())
        return;
    std::unique_ptr<Running> running = takeRunning(**found);
    // The encoder object is deleted once its signal has returned.
    running->encoder.release()->deleteLater();
    removeSideFiles(*running);

    const int job = running->job;
    state_.doneSeconds += plan_.jobs[job].seconds;
    const QByteArray staged = QFile::encodeName(running->staged);
    // A stopped job's staged file is deleted unless the plan keeps stopped targets; a kept one
    // goes on like any other ended job.
    if (running->stopped && !plan_.keepStoppedTargets) {
        ::unlink(staged.constData());
        emit jobFinished(job, JobOutcome::Stopped);
        launchMore();
        return;
    }
    // A zero exit is not enough: a write error seen in the encoder's output also fails the job.
    bool converted = succeeded && !running->writeErrors.sawWriteError();
    if (converted && QFileInfo::exists(running->staged))
        converted = ::rename(staged.constData(), QFile::encodeName(targets_[job]).constData()) == 0;
    if (converted) {
        emit jobFinished(job, JobOutcome::Converted);
    } else {
        ::unlink(staged.constData());
        fail(job);
    }
    launchMore();
}

void BatchEngine::fail(int job)
{
    state_.hadErrors = true;
    // Each failed job sets the same general error text, which the observers show together with the
    // log's path.
    state_.errorText = tr(failedConversionText);
    emit jobFinished(job, JobOutcome::Failed);
}
