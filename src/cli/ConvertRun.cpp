/*
 * Runs a BatchPlan to its end inside a QEventLoop. The engine's signals become calls on one
 * RunObserver, chosen by display mode, and also build a RunTally of outcomes. SIGINT and SIGTERM
 * arrive through InterruptSignals. The first one asks the engine to wind down and lets finished()
 * end the loop; the second aborts the engine and quits the loop itself. After the loop returns,
 * the observer gets runFinished() once, and then the tally and any signal decide the exit status.
 */
#include "cli/ConvertRun.h"

#include "cli/EventLines.h"
#include "cli/JsonEvents.h"
#include "cli/LiveDisplay.h"
#include "platform/InterruptSignals.h"

#include <QEventLoop>

namespace {

std::unique_ptr<RunObserver> makeObserver(const BatchEngine& engine, ConvertRun::Display display)
{
    // Lines, and any value not listed here, fall through to plain lines that are not quiet.
    switch (display) {
    case ConvertRun::Display::Live:
        return std::make_unique<LiveDisplay>(engine);
    case ConvertRun::Display::Json:
        return std::make_unique<JsonEvents>(engine);
    case ConvertRun::Display::Quiet:
        return std::make_unique<EventLines>(engine, true);
    case ConvertRun::Display::Lines:
        break;
    }
    return std::make_unique<EventLines>(engine, false);
}

} // namespace

int ConvertRun::run(BatchPlan plan, Display display, int refused)
{
    plan.keepStoppedTargets = false;
    BatchEngine engine;
    InterruptSignals interrupts;
    std::unique_ptr<RunObserver> observer = makeObserver(engine, display);
    RunTally tally;
    tally.total = int(plan.jobs.size());
    tally.refused = refused;
    int interruptedBy = 0;
    QEventLoop loop;

    QObject::connect(&interrupts, &InterruptSignals::received, &engine, [&](int signalNumber) {
        // A second signal: abort() emits no finished(), so the loop must be quit here or exec()
        // would never return.
        if (interruptedBy != 0) {
            engine.abort(); // ends without finished()
            loop.quit();
            return;
        }
        interruptedBy = signalNumber;
        tally.interrupted = true;
        engine.interrupt();
    });
    QObject::connect(
        &engine, &BatchEngine::jobStarted, &engine, [&](int job) { observer->jobStarted(job); });
    QObject::connect(&engine, &BatchEngine::progressChanged, &engine,
        [&](int job, int jobPercent, int) { observer->jobProgress(job, jobPercent); });
    QObject::connect(&engine, &BatchEngine::streamsLeftOut, &engine,
        [&](int job, const QString& line) { observer->jobLeftOut(job, line); });
    QObject::connect(&engine, &BatchEngine::jobFinished, &engine, [&](int job, JobOutcome outcome) {
        switch (outcome) {
        case JobOutcome::Converted:
            ++tally.converted;
            break;
        case JobOutcome::Stopped:
            ++tally.stopped;
            break;
        case JobOutcome::Failed:
        // A skipped job, whose source is gone, counts as a failure in the tally and so in the exit
        // status.
        case JobOutcome::Skipped:
            ++tally.failed;
            break;
        }
        observer->jobFinished(job, outcome, tally);
    });
    QObject::connect(&engine, &BatchEngine::finished, &loop, &QEventLoop::quit);

    engine.start(plan);
    loop.exec();
    observer->runFinished(tally);

    // A signal takes precedence over failures: SIGINT (2) gives 130 even when some files failed.
    if (interruptedBy != 0)
        return ExitStatus::signalBase + interruptedBy;
    return tally.failed > 0 || refused > 0 ? ExitStatus::someFailed : ExitStatus::converted;
}
