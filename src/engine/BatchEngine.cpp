#include "engine/BatchEngine.h"

#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "engine/EncoderJob.h"
#include "engine/EncoderWriteErrorWatch.h"
#include "engine/ProgressParser.h"

#include <QFile>
#include <QFileInfo>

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
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

// A job whose encoder runs.
struct BatchEngine::Running {
    int job = 0;
    QString staged; // where the encoder writes, inside the run's private folder
    float reachedSeconds = 0;
    bool stopped = false; // Stop reached this job's encoder
    EncoderWriteErrorWatch writeErrors;
    std::unique_ptr<EncoderJob> encoder;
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
    plan_.simultaneous = std::max(plan_.simultaneous, 1);
    state_ = RunState{};
    for (const BatchJob& job : plan_.jobs) {
        if (isFile(job.source))
            state_.totalSeconds += job.seconds;
    }
    sourceNames_ = SourceNames(plan_.listedSources);
    staging_ = std::make_unique<QTemporaryDir>(plan_.targetDir + QStringLiteral(".pellora-XXXXXX"));
    log_.reset();
    usedTargets_.clear();
    targets_ = QList<QString>(plan_.jobs.size());
    nextJob_ = 0;
    running_ = true;
    paused_ = false;
    clock_.start();
    QMetaObject::invokeMethod(this, &BatchEngine::launchMore, Qt::QueuedConnection);
}

void BatchEngine::requestStop()
{
    if (!running_)
        return;
    setPaused(false);
    state_.stopRequested = true;
    for (const auto& running : active_) {
        running->stopped = true;
        if (!running->encoder->stop())
            state_.recordFailure(tr(stopFailedLabel));
    }
}

void BatchEngine::interrupt()
{
    if (!running_)
        return;
    nextJob_ = int(plan_.jobs.size());
    requestStop();
    QMetaObject::invokeMethod(this, &BatchEngine::launchMore, Qt::QueuedConnection);
}

void BatchEngine::setPaused(bool paused)
{
    if (!running_ || paused == paused_)
        return;
    paused_ = paused;
    for (const auto& running : active_)
        paused ? running->encoder->pause() : running->encoder->resume();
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
    for (const auto& running : active_)
        running->encoder->stop();
    const QDeadlineTimer deadline(EncoderJob::killGraceMs);
    for (const auto& running : active_)
        running->encoder->abort(deadline);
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
    while (
        running_ && !paused_ && runningJobs() < plan_.simultaneous && nextJob_ < plan_.jobs.size())
        launch(nextJob_++);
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
    if (!isFile(file.source)) {
        emit jobFinished(job, JobOutcome::Skipped);
        return;
    }
    const QString target = claimTarget(job);
    emit jobStarted(job);
    if (!staging_->isValid() || clearOldTarget(target, sourceNames_) != TargetClearance::Clear) {
        state_.doneSeconds += file.seconds;
        fail(job);
        return;
    }
    auto running = std::make_unique<Running>();
    running->job = job;
    running->staged = staging_->filePath(target.mid(target.lastIndexOf(u'/') + 1));
    running->encoder = std::make_unique<EncoderJob>();
    EncoderJob* encoder = running->encoder.get();
    if (!encoder->start(buildEncoderInvocation(
            plan_.programDir, file.source, running->staged, plan_.options))) {
        state_.doneSeconds += file.seconds;
        fail(job);
        return;
    }
    if (!log_)
        log_.emplace(plan_.targetDir);
    encoder->setLog(&*log_);
    Running& entry = *running;
    connect(encoder, &EncoderJob::output, this,
        [this, &entry](const QString& text) { handleOutput(entry, text); });
    connect(encoder, &EncoderJob::ended, this,
        [this, encoder](bool succeeded) { jobEnded(encoder, succeeded); });
    active_.push_back(std::move(running));
}

// The job's target: its own name in the target folder, unless an earlier job of this run
// claimed that name already.
QString BatchEngine::claimTarget(int job)
{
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
    const double othersDone = mediaSecondsDone() - running.reachedSeconds;
    const ProgressUpdate update
        = parseProgress(text, seconds, state_.totalSeconds, float(othersDone));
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
    std::unique_ptr<Running> running = std::move(*found);
    active_.erase(found);
    // The encoder object is deleted once its signal has returned.
    running->encoder.release()->deleteLater();

    const int job = running->job;
    state_.doneSeconds += plan_.jobs[job].seconds;
    const QByteArray staged = QFile::encodeName(running->staged);
    if (running->stopped && !plan_.keepStoppedTargets) {
        ::unlink(staged.constData());
        emit jobFinished(job, JobOutcome::Stopped);
        launchMore();
        return;
    }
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
    state_.errorText = tr(failedConversionText);
    emit jobFinished(job, JobOutcome::Failed);
}
