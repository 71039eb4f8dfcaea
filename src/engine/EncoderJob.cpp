#include "engine/EncoderJob.h"

#include "engine/EncoderLog.h"
#include "engine/LineBreaks.h"

#include <algorithm>
#include <csignal>

#include <unistd.h>

EncoderJob::EncoderJob(QObject* parent)
    : QObject(parent)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A session of its own: the encoder has no terminal to read from or stop on, and it
    // leads a process group that one signal reaches as a whole.
    process_.setChildProcessModifier([] { ::setsid(); });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &EncoderJob::drain);
    connect(&process_, &QProcess::finished, this, &EncoderJob::processFinished);
    killTimer_.setSingleShot(true);
    killTimer_.setInterval(killGraceMs);
    connect(&killTimer_, &QTimer::timeout, this, [this] { signalGroup(SIGKILL); });
}

EncoderJob::~EncoderJob()
{
    abort();
}

bool EncoderJob::start(const EncoderInvocation& invocation)
{
    // Opened read-write, so the encoder's standard input is a pipe that stays open.
    process_.start(invocation.program, invocation.arguments, QIODevice::ReadWrite);
    if (!process_.waitForStarted(-1))
        return false;
    groupId_ = pid_t(process_.processId());
    return true;
}

bool EncoderJob::stop()
{
    // An encoder that has already ended leaves nothing to stop; its result is its own.
    if (!isRunning())
        return true;
    if (!signalGroup(SIGTERM))
        return false;
    signalGroup(SIGCONT);
    stopped_ = true;
    if (!killTimer_.isActive())
        killTimer_.start();
    return true;
}

void EncoderJob::pause()
{
    signalGroup(SIGSTOP);
}

void EncoderJob::resume()
{
    signalGroup(SIGCONT);
}

void EncoderJob::abort(QDeadlineTimer deadline)
{
    if (!isRunning())
        return;
    aborted_ = true;
    // ended() belongs to a job that ends on its own or by stop(), not to one torn down.
    process_.disconnect(this);
    signalGroup(SIGTERM);
    signalGroup(SIGCONT);
    if (!process_.waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
        signalGroup(SIGKILL);
        process_.waitForFinished(-1);
    }
    drain();
    writeLog(true);
    killTimer_.stop();
    killGroup();
}

// Hands everything read so far on, in pieces of at most readPieceBytes. Reading as soon as
// output arrives keeps the buffered output small however fast the encoder writes.
void EncoderJob::drain()
{
    while (process_.bytesAvailable() > 0) {
        const qint64 count = process_.read(buffer_.data(), qint64(buffer_.size()));
        if (count <= 0)
            return;
        handlePiece(QByteArrayView(buffer_.data(), count));
    }
}

void EncoderJob::handlePiece(QByteArrayView bytes)
{
    // The text of a piece ends at its first NUL: what follows it in that piece is dropped.
    QString text = decoder_.decode(bytes);
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    text = fixLineBreaks(text);
    unloggedText_ += text;
    writeLog(false);
    emit output(text);
}

void EncoderJob::writeLog(bool wholeText)
{
    // Text without line ends is written in whole pieces once it has grown this long.
    constexpr qsizetype longestHeldText = 64 * 1024;
    wholeText = wholeText || unloggedText_.size() >= longestHeldText;
    const qsizetype end = wholeText ? unloggedText_.size() : unloggedText_.lastIndexOf(u'\n') + 1;
    if (end <= 0)
        return;
    if (log_)
        log_->append(QStringView(unloggedText_).first(end));
    unloggedText_.remove(0, end);
}

void EncoderJob::processFinished()
{
    drain(); // what the encoder wrote just before it ended
    writeLog(true);
    killTimer_.stop();
    killGroup();
    const bool exitedWell
        = process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    emit ended(stopped_ || exitedWell);
}

bool EncoderJob::signalGroup(int signal)
{
    if (groupId_ <= 0 || !isRunning())
        return false;
    return ::kill(-groupId_, signal) == 0;
}

// Helpers the encoder started in its group do not outlive the job. The group's leader was
// reaped only just now, so its number cannot have been handed out again.
void EncoderJob::killGroup()
{
    process_.closeWriteChannel();
    if (groupId_ > 0)
        ::kill(-groupId_, SIGKILL);
    groupId_ = 0;
}
