#include "cli/CommandList.h"

#include "cli/CliText.h"
#include "cli/ShellQuote.h"
#include "cli/TextOut.h"
#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "engine/StreamPlan.h"
#include "engine/TargetClearance.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

// Without touching the file system (nothing runs yet), a target is taken for a source when
// a source of the same name, ignoring case, stands in the target's folder (after links are
// resolved): the same file, or another spelling of it on a case-insensitive file system.
bool mayBeASource(const QString& target, const SourceNames& sources)
{
    const QString targetFolder = QDir(QFileInfo(target).absolutePath()).canonicalPath();
    const QStringList candidates = sources.candidatesFor(target);
    return std::any_of(candidates.begin(), candidates.end(),
        [&](const QString& source) { return QFileInfo(source).canonicalPath() == targetFolder; });
}

// The job's invocation as a run would start it, less what needs a file beside the command
// (a cover the encoder reads from a file): that is named on standard error.
EncoderInvocation commandInvocation(
    const BatchPlan& plan, const QString& source, const QString& target)
{
    const std::optional<SourceStreams> streams
        = plan.keepStreams ? plan.keepStreams->reader->read(source, {}) : std::nullopt;
    if (!streams)
        return buildEncoderInvocation(plan.programDir, source, target, plan.options);
    const StreamKeeping& keeping = *plan.keepStreams;
    const StreamPlan streamPlan
        = planStreams(*streams, keeping.container, {keeping.video, keeping.audio, QString()});
    for (const QString& item : streamPlan.leftOutForSideFiles)
        writeStderr(CliText::tr("%1: left out of the printed command: %2.")
                        .arg(printablePath(source), item)
                        .toUtf8()
            + '\n');
    return buildPlannedInvocation(plan.programDir, source, target, plan.options, streamPlan);
}

} // namespace

QString linkedEncoder(const QString& programDir)
{
    const QFileInfo encoder(
        QFileInfo(programDir + QString::fromUtf16(encoderFileName)).canonicalFilePath());
    return encoder.isFile() && encoder.isExecutable() ? encoder.filePath() : QString();
}

CommandList buildCommandList(const BatchPlan& plan, const QString& encoder, bool nulSeparated)
{
    const SourceNames sources(plan.listedSources);
    QSet<QString> used;
    CommandList list;
    for (const BatchJob& job : plan.jobs) {
        const QString target
            = firstFreeTargetPath(targetPathFor(plan.targetDir, job.source, plan.extension),
                [&used](const QString& path) { return used.contains(path.toCaseFolded()); });
        used.insert(target.toCaseFolded());
        if (mayBeASource(target, sources)) {
            writeStderr(printablePath(job.source).toUtf8()
                + ": The target would replace a source file; no command is printed.\n");
            ++list.refused;
            continue;
        }
        const EncoderInvocation invocation = commandInvocation(plan, job.source, target);
        QList<QByteArray> words{pathBytes(encoder)};
        for (const QString& argument : invocation.arguments)
            words.append(pathBytes(argument));
        list.text += "rm -f -- " + shellQuote(pathBytes(target)) + " && " + shellCommand(words)
            + " </dev/null" + (nulSeparated ? '\0' : '\n');
    }
    return list;
}
