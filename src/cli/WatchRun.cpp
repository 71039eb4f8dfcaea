/*
 * Turns a convert request into a folder watch and runs it until a signal stops it. makeWatchPlan
 * checks the watch options and converts them into a WatchPlan, throwing UsageError for any option
 * that cannot be used. runWatch starts the watch, reports its events and spins a local event loop
 * that ends on the watch's stopped signal. The first interrupt asks the watch to stop, and a later
 * one aborts it.
 */
#include "cli/WatchRun.h"

#include "cli/CliText.h"
#include "cli/ConvertRun.h"
#include "cli/UsageError.h"
#include "cli/WatchReport.h"
#include "platform/InterruptSignals.h"
#include "watch/FolderWatch.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <cmath>

namespace {

// One day is the longest settle time or poll interval accepted.
constexpr double longestSeconds = 24 * 3600;

std::chrono::milliseconds secondsOption(const QString& name, const QString& text, bool zeroAllowed)
{
    bool isNumber = false;
    const double seconds = text.toDouble(&isNumber);
    // Refuses text that is not a number, is infinite, is negative or is over one day. Zero is
    // refused too unless the option allows it, as --settle does and --poll does not.
    if (!isNumber || !std::isfinite(seconds) || seconds < 0 || (seconds == 0 && !zeroAllowed)
        || seconds > longestSeconds)
        throw UsageError{(zeroAllowed
                ? CliText::tr("--%1 \"%2\" is not a number of seconds from 0 to %3.")
                : CliText::tr("--%1 \"%2\" is not a number of seconds from just over 0 to %3."))
                             .arg(name, text)
                             .arg(longestSeconds)};
    // Rounded to the nearest millisecond: 2.5 becomes 2500 ms, 0.0015 becomes 2 ms.
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

QString absoluteFolder(const QString& path)
{
    // Relative paths are resolved against the current folder and cleaned, so "a/../b" becomes
    // "<current>/b".
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

SourceAfterSuccess chooseThen(const ConvertRequest& request)
{
    SourceAfterSuccess then;
    // With no --then given, the default SourceAfterSuccess stands.
    if (!request.then)
        return then;
    const std::optional<SourceAfterSuccess::Action> action
        = SourceAfterSuccess::actionNamed(*request.then);
    if (!action)
        throw UsageError{
            CliText::tr("--then \"%1\" is not keep, trash or move FOLDER.").arg(*request.then)};
    then.action = *action;
    if (then.action == SourceAfterSuccess::Action::Move) {
        if (!request.moveFolder || request.moveFolder->isEmpty())
            throw UsageError{CliText::tr("--then move needs the folder to move to.")};
        then.moveFolder = absoluteFolder(*request.moveFolder);
    }
    return then;
}

WatchPlan makeWatchPlan(const ConvertRequest& request, const BatchPlan& conversion)
{
    WatchPlan plan;
    plan.conversion = conversion;
    for (const QString& input : request.inputs) {
        const QString folder = absoluteFolder(input);
        // A path that does not exist yet is accepted; only an existing non-folder is refused.
        if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())
            throw UsageError{
                CliText::tr("\"%1\" is not a folder: --watch watches folders.").arg(input)};
        plan.folders.append(folder);
    }
    plan.recursive = request.recursive;
    plan.newOnly = request.newOnly;
    if (request.settle)
        plan.settleTime = secondsOption(QStringLiteral("settle"), *request.settle, true);
    if (request.poll)
        plan.pollInterval = secondsOption(QStringLiteral("poll"), *request.poll, false);
    plan.then = chooseThen(request);
    plan.stateFile = WatchState::filePathFor(plan.folders, conversion.targetDir);
    return plan;
}

WatchReport::Form chooseForm(const ConvertRequest& request)
{
    if (request.json)
        return WatchReport::Form::Json;
    return request.quiet ? WatchReport::Form::Quiet : WatchReport::Form::Lines;
}

} // namespace

int runWatch(const ConvertRequest& request, const BatchPlan& conversion, const MediaProber& prober)
{
    const WatchPlan plan = makeWatchPlan(request, conversion);
    FolderWatch watch(plan, prober);
    WatchReport report(watch, chooseForm(request), conversion.targetDir);
    InterruptSignals interrupts;
    int interruptedBy = 0;
    QEventLoop loop;
    // interruptedBy stays 0 until the first signal; every later signal aborts the watch instead of
    // stopping it again.
    QObject::connect(&interrupts, &InterruptSignals::received, &watch, [&](int signalNumber) {
        if (interruptedBy != 0) {
            watch.abort();
            return;
        }
        interruptedBy = signalNumber;
        watch.stop();
    });
    QObject::connect(&watch, &FolderWatch::stopped, &loop, &QEventLoop::quit);

    // When the watch cannot start, status 1 is returned and no ready event is written.
    if (!watch.start())
        return ExitStatus::someFailed;
    report.ready(plan.stateFile);
    loop.exec();
    report.stopped();
    // The status is 128 plus the signal's number, so a stop by SIGTERM (15) returns 143.
    return ExitStatus::signalBase + interruptedBy;
}
