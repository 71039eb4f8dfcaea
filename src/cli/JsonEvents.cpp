/*
 * Turns each observer call into one compact JSON object per line on standard output. shownPercent_
 * holds the last percentage sent for each job, so repeated progress values are dropped.
 */
#include "cli/JsonEvents.h"

#include "cli/TextOut.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

void emitEvent(const QJsonObject& event)
{
    writeStdout(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

void JsonEvents::jobStarted(int job)
{
    emitEvent(
        {{"event", "started"}, {"job", job}, {"source", sourceOf(job)}, {"target", targetOf(job)}});
}

void JsonEvents::jobProgress(int job, int percent)
{
    // A job not yet in the map reads as -1, so its first progress value, even 0, is always sent.
    if (shownPercent_.value(job, -1) == percent)
        return;
    shownPercent_.insert(job, percent);
    emitEvent({{"event", "progress"}, {"job", job}, {"percent", percent}});
}

void JsonEvents::jobLeftOut(int job, const QString& line)
{
    emitEvent({{"event", "left-out"}, {"job", job}, {"source", sourceOf(job)}, {"text", line}});
}

void JsonEvents::jobFinished(int job, JobOutcome outcome, const RunTally&)
{
    QJsonObject event{{"event", jsonOutcomeName(outcome)}, {"job", job}, {"source", sourceOf(job)},
        {"target", targetOf(job)}};
    if (outcome == JobOutcome::Failed) {
        // The reason is the engine's current error text, read at the moment the job's finished
        // call arrives.
        event.insert("reason", engine_.state().errorText);
        writeStderr(failureText(job).toUtf8() + '\n');
    }
    // Dropping the entry keeps the map limited to jobs that are still running.
    shownPercent_.remove(job);
    emitEvent(event);
}

void JsonEvents::runFinished(const RunTally& tally)
{
    emitEvent({{"event", "finished"}, {"total", tally.total}, {"converted", tally.converted},
        {"failed", tally.failed}, {"refused", tally.refused}, {"interrupted", tally.interrupted}});
}

QString jsonOutcomeName(JobOutcome outcome)
{
    switch (outcome) {
    case JobOutcome::Converted:
        return QStringLiteral("converted");
    case JobOutcome::Failed:
        return QStringLiteral("failed");
    case JobOutcome::Stopped:
        return QStringLiteral("interrupted");
    case JobOutcome::Skipped:
        // Skipped, and any value not listed, become "skipped".
        break;
    }
    return QStringLiteral("skipped");
}
