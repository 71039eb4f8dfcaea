/*
 * Connects to the folder watch's signals and turns each one into an event that tell writes in the
 * report's form. JSON form writes one compact object per line on standard output. Lines form
 * prints plain lines on standard error, and Quiet prints only failures and problems. JSON carries
 * fixed English reason words and raw paths, while printed lines are translated and show paths
 * through printablePath. The runner calls ready and stopped before and after its event loop. The
 * target folder is kept only to name where the encoder log lies in a failure line.
 */
#include "cli/WatchReport.h"

#include "cli/CliText.h"
#include "cli/JsonEvents.h"
#include "cli/TextOut.h"
#include "engine/EncoderLog.h"

#include <QJsonDocument>

namespace {

// The reason's word in the JSON events, which programs read: English in every language.
QString reasonName(FolderWatch::SkipReason reason)
{
    // Gone breaks out to the final return, which also serves any value the switch does not name.
    switch (reason) {
    case FolderWatch::SkipReason::ConvertedBefore:
        return QStringLiteral("converted before");
    case FolderWatch::SkipReason::FailedBefore:
        return QStringLiteral("failed before");
    case FolderWatch::SkipReason::NotMedia:
        return QStringLiteral("not media");
    case FolderWatch::SkipReason::Gone:
        break;
    }
    return QStringLiteral("gone");
}

// The reason in the user's language, for the printed line.
QString reasonText(FolderWatch::SkipReason reason)
{
    switch (reason) {
    case FolderWatch::SkipReason::ConvertedBefore:
        return CliText::tr("converted before");
    case FolderWatch::SkipReason::FailedBefore:
        return CliText::tr("failed before");
    case FolderWatch::SkipReason::NotMedia:
        return CliText::tr("not media");
    case FolderWatch::SkipReason::Gone:
        break;
    }
    return CliText::tr("gone");
}

// The printed line of an outcome other than a failure, in the user's language.
QString outcomeLine(JobOutcome outcome, const QString& source, const QString& target)
{
    // Failed never reaches here from the finished handler, which returns earlier for it; it shares
    // the final line with Skipped.
    switch (outcome) {
    case JobOutcome::Converted:
        return CliText::tr("converted %1 -> %2").arg(source, target);
    case JobOutcome::Stopped:
        return CliText::tr("interrupted %1").arg(source);
    case JobOutcome::Failed:
    case JobOutcome::Skipped:
        break;
    }
    return CliText::tr("skipped %1").arg(source);
}

QString shown(const QString& path)
{
    return printablePath(path);
}

} // namespace

WatchReport::WatchReport(const FolderWatch& watch, Form form, QString targetDir)
    : form_(form)
    , targetDir_(std::move(targetDir))
{
    // Every connection uses this object as its context, so no handler runs once the report is
    // gone.
    connect(&watch, &FolderWatch::watching, this,
        [this](const QString& folder, const QString& method, const QString& fileSystem,
            std::chrono::milliseconds interval) {
            QJsonObject event{{"event", "watching"}, {"folder", folder}, {"method", method}};
            // The method's name ("inotify", "polling") is printed as the events name it.
            QString details = method;
            if (method == u"polling") {
                // The interval is shown in seconds as a double: 1500 ms becomes 1.5 in both the
                // JSON and the printed line.
                const double seconds = double(interval.count()) / 1000;
                event.insert("interval", seconds);
                details = CliText::tr("%1 every %2 s").arg(method).arg(seconds);
            }
            if (!fileSystem.isEmpty()) {
                event.insert("filesystem", fileSystem);
                // The file-system note wraps what came before: a polled nfs folder reads "polling
                // every 5 s: nfs sends no change events".
                details = CliText::tr("%1: %2 sends no change events").arg(details, fileSystem);
            }
            tell(event, CliText::tr("watching %1 (%2)").arg(shown(folder), details));
        });
    connect(&watch, &FolderWatch::arrived, this, [this](const QString& source) {
        tell({{"event", "arrived"}, {"source", source}},
            CliText::tr("arrived %1").arg(shown(source)));
    });
    connect(&watch, &FolderWatch::skipped, this,
        [this](const QString& source, FolderWatch::SkipReason reason) {
            // Thousands of files converted before are no news at every start.
            const QString line = reason == FolderWatch::SkipReason::ConvertedBefore
                ? QString()
                : CliText::tr("skipped %1: %2").arg(shown(source), reasonText(reason));
            // The JSON event is still written for files converted before; the empty line only
            // keeps them off standard error.
            tell({{"event", "skipped"}, {"source", source}, {"reason", reasonName(reason)}}, line);
        });
    connect(
        &watch, &FolderWatch::started, this, [this](const QString& source, const QString& target) {
            tell({{"event", "started"}, {"source", source}, {"target", target}},
                CliText::tr("started %1").arg(shown(source)));
        });
    connect(&watch, &FolderWatch::finished, this,
        [this](const QString& source, const QString& target, JobOutcome outcome,
            const QString& reason) {
            QJsonObject event{
                {"event", jsonOutcomeName(outcome)}, {"source", source}, {"target", target}};
            // A failure is written with failure set, so quiet and JSON runs still name it on
            // standard error.
            if (outcome == JobOutcome::Failed) {
                event.insert("reason", reason);
                tell(event,
                    CliText::tr("%1: Failed: %2 See %3%4 for details.")
                        .arg(shown(source), reason, shown(targetDir_),
                            QString::fromUtf16(EncoderLog::fileName)),
                    true);
                return;
            }
            tell(event, outcomeLine(outcome, shown(source), shown(target)));
        });
    connect(&watch, &FolderWatch::sourceDisposed, this,
        [this](
            const QString& source, SourceAfterSuccess::Action action, const QString& destination) {
            // Any action other than Trash is reported as a move.
            const bool trashed = action == SourceAfterSuccess::Action::Trash;
            const QString line
                = trashed ? CliText::tr("trashed %1 -> %2") : CliText::tr("moved %1 -> %2");
            tell(
                {{"event", trashed ? "trashed" : "moved"}, {"source", source}, {"to", destination}},
                line.arg(shown(source), shown(destination)));
        });
    connect(&watch, &FolderWatch::sourceKept, this,
        [this](const QString& source, const QString& reason) {
            // A kept source is printed as a failure, so its reason appears in the quiet and JSON
            // forms too.
            tell({{"event", "kept"}, {"source", source}, {"reason", reason}},
                CliText::tr("%1: kept: %2").arg(shown(source), reason), true);
        });
    connect(&watch, &FolderWatch::folderLost, this, [this](const QString& folder) {
        tell({{"event", "folder lost"}, {"folder", folder}},
            CliText::tr("%1: The folder is gone; it is watched for until it is back.")
                .arg(shown(folder)),
            true);
    });
    connect(&watch, &FolderWatch::folderBack, this, [this](const QString& folder) {
        tell({{"event", "folder back"}, {"folder", folder}},
            CliText::tr("%1: The folder is back and watched again.").arg(shown(folder)));
    });
    connect(&watch, &FolderWatch::problem, this, [this](const QString& text) {
        tell({{"event", "problem"}, {"text", text}}, text, true);
    });
}

// Called once the watch has started, with the file that remembers converted sources.
void WatchReport::ready(const QString& stateFile)
{
    tell({{"event", "ready"}, {"state", stateFile}},
        CliText::tr("converted files are remembered in %1").arg(shown(stateFile)));
}

void WatchReport::stopped()
{
    tell({{"event", "stopped"}}, CliText::tr("stopped"));
}

void WatchReport::tell(const QJsonObject& event, const QString& line, bool failure)
{
    // In JSON form the object goes to standard output first; a failure's line still follows on
    // standard error.
    if (form_ == Form::Json)
        writeStdout(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
    // Lines form prints every non-empty line; Quiet and Json print only failures, and an empty
    // line is never printed.
    if (line.isEmpty() || (form_ != Form::Lines && !failure))
        return;
    writeStderr(line.toUtf8() + '\n');
}
