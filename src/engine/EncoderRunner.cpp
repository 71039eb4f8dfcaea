/*
 * Runs one EncoderJob in a nested event loop: runEncoder points job_, state_ and loop_ at its own
 * locals for the run, and the poll timer, noticeStop and abortJob reach the job only through them.
 */
#include "engine/EncoderRunner.h"

#include "engine/EncoderJob.h"
#include "engine/EncoderLog.h"

#include <QEventLoop>
#include <QTimer>

namespace {

const QString stopFailedLabel = QStringLiteral("Could not stop conversion process.");

} // namespace

bool EncoderRunner::runEncoder(
    const EncoderInvocation& invocation, RunState& state, const ChunkHandler& onChunk)
{
    aborted_ = false;
    EncoderJob job;
    if (!job.start(invocation)) {
        state.recordFailure(QStringLiteral("CreateProcess"));
        return false;
    }
    EncoderLog log(state.targetDir);
    job.setLog(&log);
    job_ = &job;
    state_ = &state;
    QEventLoop loop;
    loop_ = &loop;

    bool succeeded = false;
    bool ended = false;
    QObject::connect(&job, &EncoderJob::output, &loop, [&](const QString& text) {
        if (onChunk)
            onChunk(text);
    });
    QObject::connect(&job, &EncoderJob::ended, &loop, [&](bool jobSucceeded) {
        succeeded = jobSucceeded;
        ended = true;
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [this] { serveStopPress(); });
    poll.start(pollIntervalMs);
    // Served before the loop starts, so a Stop press already noted acts without waiting a poll
    // cycle.
    serveStopPress();
    if (!ended)
        loop.exec();
    if (!ended
        && !aborted_) { // the loop was ended from outside: the encoder does not outlive the job
        job.abort();
        aborted_ = true;
    }
    // Cleared before the locals go, so later calls of noticeStop or abortJob find no job and do
    // nothing.
    job_ = nullptr;
    loop_ = nullptr;
    state_ = nullptr;
    return succeeded && !aborted_;
}

void EncoderRunner::noticeStop()
{
    serveStopPress();
}

void EncoderRunner::serveStopPress()
{
    if (!job_ || !state_->stopRequested || state_->stopIssued)
        return;
    if (!job_->stop())
        state_->recordFailure(stopFailedLabel);
    // Set even when stop() failed, so the poll does not resend the request every cycle.
    state_->stopIssued = true; // one press, one termination
}

void EncoderRunner::abortJob()
{
    if (!job_)
        return;
    job_->abort();
    aborted_ = true;
    // abort() emits no ended(), so only this quit ends the loop.
    loop_->quit();
}
