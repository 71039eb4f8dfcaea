#include "cli/CommandList.h"

#include "cli/ShellQuote.h"
#include "cli/TextOut.h"
#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "engine/TargetClearance.h"

#include <QSet>

CommandList BuildCommandList(const BatchPlan& plan, bool nulSeparated)
{
    const SourceNames sources(plan.listedSources);
    QSet<QString> used;
    CommandList list;
    for (const BatchJob& job : plan.jobs) {
        const QString target = FirstFreeTargetPath(
            TargetPathFor(plan.targetDir, job.source, plan.extension),
            [&used](const QString& path) { return used.contains(path.toCaseFolded()); });
        used.insert(target.toCaseFolded());
        if (!sources.candidatesFor(target).isEmpty()) {
            WriteStderr(PathBytes(job.source)
                        + ": The target would replace a source file; no command is printed.\n");
            ++list.refused;
            continue;
        }
        const EncoderInvocation encoder = BuildEncoderInvocation(plan.programDir, job.source, target,
                                                                 plan.options);
        QList<QByteArray> words{PathBytes(encoder.program)};
        for (const QString& argument : encoder.arguments)
            words.append(PathBytes(argument));
        list.text += "rm -f -- " + ShellQuote(PathBytes(target)) + " && " + ShellCommand(words)
                     + " </dev/null" + (nulSeparated ? '\0' : '\n');
    }
    return list;
}
