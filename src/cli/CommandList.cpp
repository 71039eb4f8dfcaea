#include "cli/CommandList.h"

#include "cli/ShellQuote.h"
#include "cli/TextOut.h"
#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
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
        const EncoderInvocation invocation
            = buildEncoderInvocation(plan.programDir, job.source, target, plan.options);
        QList<QByteArray> words{pathBytes(encoder)};
        for (const QString& argument : invocation.arguments)
            words.append(pathBytes(argument));
        list.text += "rm -f -- " + shellQuote(pathBytes(target)) + " && " + shellCommand(words)
            + " </dev/null" + (nulSeparated ? '\0' : '\n');
    }
    return list;
}
