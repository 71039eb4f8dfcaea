/*
 * Writes run events as plain lines on standard error and builds the closing tally line. In quiet
 * mode only failed and skipped files are written.
 */
#include "cli/EventLines.h"

#include "cli/CliText.h"
#include "cli/TextOut.h"

namespace {

void line(const QString& text)
{
    writeStderr(text.toUtf8() + '\n');
}

} // namespace

QString tallyText(const RunTally& tally)
{
    // With total 4, converted 3, failed 1, none refused and no interruption, this gives "3 of 4
    // files converted, 1 failed."; stopped jobs get no part of their own.
    QString text = CliText::tr("%1 of %2 files converted").arg(tally.converted).arg(tally.total);
    if (tally.failed > 0)
        text += CliText::tr(", %1 failed").arg(tally.failed);
    if (tally.refused > 0)
        text += CliText::tr(", %1 refused").arg(tally.refused);
    if (tally.interrupted)
        text += CliText::tr(", interrupted");
    return text + u'.';
}

void EventLines::jobStarted(int job)
{
    if (!quiet_)
        line(CliText::tr("started %1").arg(shownSource(job)));
}

void EventLines::jobLeftOut(int job, const QString& text)
{
    if (!quiet_)
        line(leftOutText(job, text));
}

void EventLines::jobFinished(int job, JobOutcome outcome, const RunTally&)
{
    switch (outcome) {
    case JobOutcome::Converted:
        if (!quiet_)
            line(CliText::tr("converted %1 -> %2").arg(shownSource(job), shownTarget(job)));
        break;
    case JobOutcome::Failed:
        // Failed and skipped lines ignore quiet_, so they appear in quiet mode too.
        line(failureText(job));
        break;
    case JobOutcome::Stopped:
        if (!quiet_)
            line(CliText::tr("interrupted %1").arg(shownSource(job)));
        break;
    case JobOutcome::Skipped:
        line(CliText::tr("%1: The file is gone; skipped.").arg(shownSource(job)));
        break;
    }
}

void EventLines::runFinished(const RunTally& tally)
{
    // In quiet mode the run ends with no tally line; only the exit status tells the outcome.
    if (!quiet_)
        line(tallyText(tally));
}
