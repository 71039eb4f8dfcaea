#include "engine/EncoderRunner.h"

#include "engine/EncoderLog.h"
#include "engine/LineBreaks.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

#include <array>
#include <csignal>
#include <optional>

#include <unistd.h>

namespace {

const QString stopFailedLabel = QStringLiteral("Could not stop conversion process.");

} // namespace

// One started encoder with everything it owns while it runs.
class EncoderRunner::Job {
public:
    Job(RunState& state, const ChunkHandler& onChunk) : state_(state), onChunk_(onChunk)
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // A session of its own: the encoder has no terminal to read from or stop on, and it
        // leads a process group that one signal ends as a whole.
        process_.setChildProcessModifier([] { ::setsid(); });
    }

    bool start(const EncoderInvocation& invocation)
    {
        // Opened read-write, so the encoder's standard input is a pipe that stays open and
        // receives nothing until the job ends.
        process_.start(invocation.program, invocation.arguments, QIODevice::ReadWrite);
        if (!process_.waitForStarted(-1))
            return false;
        groupId_ = pid_t(process_.processId());
        return true;
    }

    // The poll loop: output is handled as it arrives, Stop is looked at every cycle, and the
    // loop ends when the encoder has ended.
    void runUntilEnded(const QString& logFolder)
    {
        log_.emplace(logFolder);
        QEventLoop loop;
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, &loop, [this] { drain(); });
        QObject::connect(&process_, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [this] { pollCycle(); });
        poll.start(EncoderRunner::pollIntervalMs);
        if (process_.state() != QProcess::NotRunning)
            loop.exec();
        poll.stop();
        // The loop also ends when the application quits; the encoder does not outlive the job.
        abort();
        drain(); // what the encoder wrote just before it ended
        finish();
    }

    // Terminates the group, kills it after the grace time, and waits for the encoder.
    void abort()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        aborted_ = true;
        signalGroup(SIGTERM);
        if (!process_.waitForFinished(EncoderRunner::killGraceMs)) {
            signalGroup(SIGKILL);
            process_.waitForFinished(-1);
        }
    }

    bool wasAborted() const { return aborted_; }

    bool succeeded() const
    {
        if (aborted_)
            return false;
        if (terminatedOnStop_)
            return true;
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

    void serveStopPress()
    {
        if (state_.stopRequested && !state_.stopIssued) {
            terminateOnStop();
            state_.stopIssued = true; // one press, one termination
        }
    }

private:
    void pollCycle()
    {
        drain();
        serveStopPress();
        if (terminatedOnStop_ && sinceTermination_.hasExpired(EncoderRunner::killGraceMs))
            signalGroup(SIGKILL);
    }

    // The group is asked to end, so that the encoder can close its file properly.
    void terminateOnStop()
    {
        // An encoder that ended on its own in this very cycle leaves nothing to stop; its
        // result is its own exit status.
        if (process_.state() == QProcess::NotRunning)
            return;
        if (!signalGroup(SIGTERM)) {
            state_.RecordFailure(stopFailedLabel);
            return;
        }
        if (!terminatedOnStop_)
            sinceTermination_.start();
        terminatedOnStop_ = true;
    }

    // Hands everything read so far on, in pieces of at most readPieceBytes. Reading as soon
    // as output arrives keeps the buffered output small however fast the encoder writes.
    void drain()
    {
        while (process_.bytesAvailable() > 0) {
            const qint64 count = process_.read(buffer_.data(), qint64(buffer_.size()));
            if (count <= 0)
                return;
            handlePiece(QByteArrayView(buffer_.data(), count));
        }
    }

    void handlePiece(QByteArrayView bytes)
    {
        // The decoder keeps a character that is split between two pieces. The text of a
        // piece ends at its first NUL: what follows it in that piece is dropped.
        QString text = decoder_.decode(bytes);
        const qsizetype nul = text.indexOf(QChar(u'\0'));
        if (nul >= 0)
            text.truncate(nul);
        text = FixLineBreaks(text);
        log_->append(text);
        if (onChunk_)
            onChunk_(text);
    }

    bool signalGroup(int signal)
    {
        if (groupId_ <= 0 || process_.state() == QProcess::NotRunning)
            return false;
        return ::kill(-groupId_, signal) == 0;
    }

    void finish()
    {
        process_.closeWriteChannel();
        // Helpers the encoder started in its group do not outlive the job. The group's
        // leader was reaped only just now, so its number cannot have been handed out again.
        if (groupId_ > 0)
            ::kill(-groupId_, SIGKILL);
        log_.reset();
    }

    RunState& state_;
    const ChunkHandler& onChunk_;
    QProcess process_;
    pid_t groupId_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    std::array<char, EncoderRunner::readPieceBytes> buffer_{};
    std::optional<EncoderLog> log_;
    bool terminatedOnStop_ = false;
    bool aborted_ = false;
    QElapsedTimer sinceTermination_;
};

bool EncoderRunner::RunEncoder(const EncoderInvocation& invocation, RunState& state,
                               const ChunkHandler& onChunk)
{
    aborted_ = false;
    Job job(state, onChunk);
    if (!job.start(invocation)) {
        state.RecordFailure(QStringLiteral("CreateProcess"));
        return false;
    }
    job_ = &job;
    job.runUntilEnded(state.targetDir);
    job_ = nullptr;
    aborted_ = job.wasAborted();
    return job.succeeded();
}

void EncoderRunner::NoticeStop()
{
    if (job_)
        job_->serveStopPress();
}

void EncoderRunner::AbortJob()
{
    if (job_)
        job_->abort();
}
