#include "cli/WatchReport.h"

#include "cli/TextOut.h"
#include "engine/EncoderLog.h"

#include <QJsonDocument>

namespace {

QString reasonText(FolderWatch::SkipReason reason)
{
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

QString outcomeName(JobOutcome outcome)
{
    switch (outcome) {
    case JobOutcome::Converted:
        return QStringLiteral("converted");
    case JobOutcome::Failed:
        return QStringLiteral("failed");
    case JobOutcome::Stopped:
        return QStringLiteral("interrupted");
    case JobOutcome::Skipped:
        break;
    }
    return QStringLiteral("skipped");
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
    connect(&watch, &FolderWatch::watching, this,
        [this](const QString& folder, const QString& method, const QString& fileSystem,
            std::chrono::milliseconds interval) {
            QJsonObject event{{"event", "watching"}, {"folder", folder}, {"method", method}};
            QString line = QStringLiteral("watching %1 (%2").arg(shown(folder), method);
            if (method == u"polling") {
                const double seconds = double(interval.count()) / 1000;
                event.insert("interval", seconds);
                line += QStringLiteral(" every %1 s").arg(seconds);
            }
            if (!fileSystem.isEmpty()) {
                event.insert("filesystem", fileSystem);
                line += QStringLiteral(": %1 sends no change events").arg(fileSystem);
            }
            tell(event, line + u')');
        });
    connect(&watch, &FolderWatch::arrived, this, [this](const QString& source) {
        tell({{"event", "arrived"}, {"source", source}},
            QStringLiteral("arrived %1").arg(shown(source)));
    });
    connect(&watch, &FolderWatch::skipped, this,
        [this](const QString& source, FolderWatch::SkipReason reason) {
            // Thousands of files converted before are no news at every start.
            const QString line = reason == FolderWatch::SkipReason::ConvertedBefore
                ? QString()
                : QStringLiteral("skipped %1: %2").arg(shown(source), reasonText(reason));
            tell({{"event", "skipped"}, {"source", source}, {"reason", reasonText(reason)}}, line);
        });
    connect(
        &watch, &FolderWatch::started, this, [this](const QString& source, const QString& target) {
            tell({{"event", "started"}, {"source", source}, {"target", target}},
                QStringLiteral("started %1").arg(shown(source)));
        });
    connect(&watch, &FolderWatch::finished, this,
        [this](const QString& source, const QString& target, JobOutcome outcome,
            const QString& reason) {
            QJsonObject event{
                {"event", outcomeName(outcome)}, {"source", source}, {"target", target}};
            if (outcome == JobOutcome::Failed) {
                event.insert("reason", reason);
                tell(event,
                    QStringLiteral("%1: Failed: %2 See %3%4 for details.")
                        .arg(shown(source), reason, shown(targetDir_),
                            QString::fromUtf16(EncoderLog::fileName)),
                    true);
                return;
            }
            const QString line = outcome == JobOutcome::Converted
                ? QStringLiteral("converted %1 -> %2").arg(shown(source), shown(target))
                : QStringLiteral("%1 %2").arg(outcomeName(outcome), shown(source));
            tell(event, line);
        });
    connect(&watch, &FolderWatch::sourceDisposed, this,
        [this](
            const QString& source, SourceAfterSuccess::Action action, const QString& destination) {
            const QString done = action == SourceAfterSuccess::Action::Trash
                ? QStringLiteral("trashed")
                : QStringLiteral("moved");
            tell({{"event", done}, {"source", source}, {"to", destination}},
                QStringLiteral("%1 %2 -> %3").arg(done, shown(source), shown(destination)));
        });
    connect(&watch, &FolderWatch::sourceKept, this,
        [this](const QString& source, const QString& reason) {
            tell({{"event", "kept"}, {"source", source}, {"reason", reason}},
                QStringLiteral("%1: kept: %2").arg(shown(source), reason), true);
        });
    connect(&watch, &FolderWatch::folderLost, this, [this](const QString& folder) {
        tell({{"event", "folder lost"}, {"folder", folder}},
            QStringLiteral("%1: The folder is gone; it is watched for until it is back.")
                .arg(shown(folder)),
            true);
    });
    connect(&watch, &FolderWatch::folderBack, this, [this](const QString& folder) {
        tell({{"event", "folder back"}, {"folder", folder}},
            QStringLiteral("%1: The folder is back and watched again.").arg(shown(folder)));
    });
    connect(&watch, &FolderWatch::problem, this, [this](const QString& text) {
        tell({{"event", "problem"}, {"text", text}}, text, true);
    });
}

void WatchReport::ready(const QString& stateFile)
{
    tell({{"event", "ready"}, {"state", stateFile}},
        QStringLiteral("converted files are remembered in %1").arg(shown(stateFile)));
}

void WatchReport::stopped()
{
    tell({{"event", "stopped"}}, QStringLiteral("stopped"));
}

void WatchReport::tell(const QJsonObject& event, const QString& line, bool failure)
{
    if (form_ == Form::Json)
        writeStdout(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
    if (line.isEmpty() || (form_ != Form::Lines && !failure))
        return;
    writeStderr(line.toUtf8() + '\n');
}
