#pragma once

#include "engine/EncoderCommandLine.h"
#include "engine/RunState.h"

#include <QString>

#include <functional>

// Runs one conversion job at a time: starts the encoder with an argument vector (never a
// shell), captures its merged standard output and error, appends that text to the log in
// the run's target folder, hands every piece to a handler (where the progress is parsed),
// ends the encoder when Stop is pressed, and reports whether the job succeeded.
//
// The job runs on the calling (GUI) thread inside a nested event loop, so the window keeps
// repainting and the user can press Stop; there is no worker thread. The encoder leads a
// session and process group of its own, and every signal goes to the whole group, so that
// no helper process the encoder started is left behind. No encoder outlives RunEncoder.
class EncoderRunner {
public:
    using ChunkHandler = std::function<void(const QString& text)>;

    static constexpr int pollIntervalMs = 100;  // how late a Stop press takes effect
    static constexpr int readPieceBytes = 1024; // largest piece of output handled at once
    static constexpr int killGraceMs = 3000;    // time to end after a termination request

    EncoderRunner() = default;
    EncoderRunner(const EncoderRunner&) = delete;
    EncoderRunner& operator=(const EncoderRunner&) = delete;

    // Runs one job and returns true if and only if the encoder started and ended normally
    // with exit status 0, or was ended by a Stop press of this job (state.stopRequested
    // while state.stopIssued was false; the runner then sets stopIssued). Failures of its
    // own steps go to state.RecordFailure: "CreateProcess" when the encoder cannot be
    // started (then nothing is logged), "Could not stop conversion process." when the
    // termination cannot be sent. The log goes to state.targetDir, which ends with '/'.
    bool RunEncoder(const EncoderInvocation& invocation, RunState& state,
                    const ChunkHandler& onChunk);

    bool isRunning() const { return job_ != nullptr; }

    // Acts on a Stop press (state.stopRequested) at once rather than at the next poll cycle,
    // so that the encoder is asked to end as soon as the user pressed Stop.
    void NoticeStop();

    // Ends the running job at once, for a window that closes during a run: asks the
    // encoder's group to terminate, kills it if it has not ended within killGraceMs, and
    // waits for it. RunEncoder then returns false and wasAborted() is true until the next
    // job, so the caller can end its run. Does nothing when no job runs. A job whose event
    // loop is ended from outside (the application quitting) is aborted the same way.
    // The runner must outlive a RunEncoder call in progress.
    void AbortJob();
    bool wasAborted() const { return aborted_; }

private:
    class Job;
    Job* job_ = nullptr;
    bool aborted_ = false;
};
