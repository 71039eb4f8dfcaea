/*
 * Keeps a block of status lines in place at the bottom of standard error. Event calls only update
 * running_ and tally_ and mark the block dirty, and the timer redraws it when it is dirty. A
 * lasting message is written by erasing the block, printing the message and redrawing at once,
 * which leaves the message above the block.
 */
#include "cli/LiveDisplay.h"

#include "cli/CliText.h"
#include "cli/EventLines.h"
#include "cli/TextOut.h"
#include "engine/TimeLeft.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

int terminalColumns()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // Falls back to 80 columns when standard error is not a terminal or reports no width.
    return 80;
}

} // namespace

LiveDisplay::LiveDisplay(const BatchEngine& engine)
    : RunObserver(engine)
{
    timer_.setInterval(redrawIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // std::exchange clears the flag as it reads it, so any number of progress calls between
        // two ticks cause only one redraw.
        if (std::exchange(dirty_, false))
            redraw();
    });
    timer_.start();
}

void LiveDisplay::jobStarted(int job)
{
    running_.insert(job, 0);
    dirty_ = true;
}

void LiveDisplay::jobProgress(int job, int percent)
{
    running_.insert(job, percent);
    dirty_ = true;
}

void LiveDisplay::jobLeftOut(int job, const QString& line)
{
    erase();
    writeStderr(leftOutText(job, line).toUtf8() + '\n');
    redraw();
}

void LiveDisplay::jobFinished(int job, JobOutcome outcome, const RunTally& tally)
{
    running_.remove(job);
    tally_ = tally;
    dirty_ = true;
    if (outcome != JobOutcome::Failed)
        return;
    erase();
    writeStderr(failureText(job).toUtf8() + '\n');
    redraw();
}

void LiveDisplay::runFinished(const RunTally& tally)
{
    timer_.stop();
    erase();
    writeStderr(tallyText(tally).toUtf8() + '\n');
}

// Cursor up over the lines drawn last time, and clear to the end of the screen.
void LiveDisplay::erase()
{
    // ESC [ N A moves the cursor up to the first line drawn last time, and ESC [ J clears from
    // there to the end of the screen.
    if (shownLines_ > 0)
        writeStderr(QByteArray("\r\x1b[") + QByteArray::number(shownLines_) + "A\x1b[J");
    else
        writeStderr("\r\x1b[J");
    shownLines_ = 0;
}

QByteArray LiveDisplay::fitted(const QString& text) const
{
    // One column is kept free. With 80 columns, a 100-character line becomes "..." followed by its
    // last 76 characters, 79 in all.
    const int columns = terminalColumns() - 1;
    return (text.size() > columns ? QStringLiteral("...") + text.right(columns - 3) : text)
        .toUtf8();
}

void LiveDisplay::redraw()
{
    QByteArray screen;
    int lines = 0;
    // QMap iterates in job-number order; each percentage is padded to three places, as in " 42%
    // name".
    for (auto it = running_.cbegin(); it != running_.cend(); ++it, ++lines)
        screen += fitted(QStringLiteral("%1% %2").arg(it.value(), 3).arg(shownSource(it.key())))
            + '\n';
    QString overall = CliText::tr("%1 of %2 files done")
                          .arg(tally_.converted + tally_.failed)
                          .arg(engine_.plan().jobs.size());
    if (const std::optional<double> left = engine_.secondsLeft())
        overall += CliText::tr(", %1 left").arg(timeLeftText(*left));
    screen += fitted(overall) + '\n';
    ++lines;
    erase();
    writeStderr(screen);
    // Each drawn line ends with a newline, so moving up this many lines returns the cursor to the
    // block's first line.
    shownLines_ = lines;
}
