#pragma once

#include "engine/EncoderCommandLine.h"
#include "engine/RunState.h"

#include <QString>

#include <functional>

class EncoderJob;
class QEventLoop;

// Runs one encoder job to its end on the calling thread, for tools and measurements that
// convert one file at a time: an EncoderJob inside a nested event loop, its text appended
// to the log in state.targetDir and handed to a handler. Conversion runs of the program use
// BatchEngine, which never waits.
class EncoderRunner {
public:
    using ChunkHandler = std::function<void(const QString& text)>;

    static constexpr int pollIntervalMs = 100; // how late a Stop press noted in the state acts

    EncoderRunner() = default;
    EncoderRunner(const EncoderRunner&) = delete;
    EncoderRunner& operator=(const EncoderRunner&) = delete;

    // Runs one job and returns true if and only if the encoder started and ended normally
    // with exit status 0, or was ended by a Stop press of this job (state.stopRequested
    // while state.stopIssued was false; the runner then sets stopIssued). Failures of its
    // own steps go to state.recordFailure: "CreateProcess" when the encoder cannot be
    // started (then nothing is logged), "Could not stop conversion process." when the
    // termination cannot be sent. The log goes to state.targetDir, which ends with '/'.
    bool runEncoder(
        const EncoderInvocation& invocation, RunState& state, const ChunkHandler& onChunk);

    bool isRunning() const { return job_ != nullptr; }

    // Acts on a Stop press (state.stopRequested) at once rather than at the next poll cycle.
    void noticeStop();

    // Ends the running job at once and waits for it. runEncoder then returns false and
    // wasAborted() is true until the next job. Does nothing when no job runs. A job whose
    // event loop is ended from outside (the application quitting) is aborted the same way.
    void abortJob();
    bool wasAborted() const { return aborted_; }

private:
    void serveStopPress();

    EncoderJob* job_ = nullptr;
    RunState* state_ = nullptr;
    QEventLoop* loop_ = nullptr;
    bool aborted_ = false;
};
