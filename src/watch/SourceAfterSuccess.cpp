/*
 * Decides whether a conversion's output may stand in for its source, then keeps, trashes or moves
 * the source. untrustedOutputReason checks the output's presence, its media probe and its length
 * against the source's. disposeOfSource reports in a SourceDisposal either where the source went
 * or a translated sentence on why it stayed.
 */
#include "watch/SourceAfterSuccess.h"

#include "engine/ConversionTargets.h"
#include "engine/ProgressParser.h"
#include "media/MediaProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// How much shorter than its source an output may be: encoders round the length to their
// frames and packets.
double lengthMargin(double sourceSeconds)
{
    // The margin is 2% of the source's length, but never under half a second. For example, a 10 s
    // source gets 0.5 s and may yield 9.5 s, while a 100 s source gets 2 s, so 97.9 s is too
    // short.
    return std::max(0.5, sourceSeconds * 0.02);
}

} // namespace

std::optional<SourceAfterSuccess::Action> SourceAfterSuccess::actionNamed(const QString& word)
{
    if (word == u"keep")
        return Action::Keep;
    if (word == u"trash")
        return Action::Trash;
    if (word == u"move")
        return Action::Move;
    return std::nullopt;
}

std::optional<QString> untrustedOutputReason(
    const QString& target, double sourceSeconds, const MediaProber& prober)
{
    const QFileInfo output(target);
    // The file checks come before the probe, so a missing or empty output is never probed. Its
    // reason also names that cause, not a probe failure.
    if (!output.isFile() || output.size() == 0)
        return QCoreApplication::translate(
            "SourceAfterSuccess", "The converted file is missing or empty.");
    const std::optional<MediaFacts> facts = probeMedia(target, prober);
    if (!facts)
        return QCoreApplication::translate(
            "SourceAfterSuccess", "The converted file is not media.");
    const double outputSeconds = facts->durationSeconds;
    // A source length of zero or less counts as unknown and skips the length check. An output
    // longer than its source always passes.
    if (sourceSeconds > 0 && outputSeconds < sourceSeconds - lengthMargin(sourceSeconds))
        return QCoreApplication::translate(
            "SourceAfterSuccess", "The converted file is shorter than its source (%1 s of %2 s).")
            .arg(outputSeconds)
            .arg(sourceSeconds);
    return std::nullopt;
}

SourceDisposal disposeOfSource(const SourceAfterSuccess& choice, const QString& source)
{
    SourceDisposal disposal;
    switch (choice.action) {
    case SourceAfterSuccess::Action::Keep:
        // Keep leaves done false and problem empty; callers can tell it from a failure only by the
        // empty problem.
        return disposal;
    case SourceAfterSuccess::Action::Trash: {
        QFile file(source);
        // On success moveToTrash points the QFile at the file's new place in the trash, which is
        // why fileName() is the destination.
        disposal.done = file.moveToTrash();
        if (disposal.done)
            disposal.destination = file.fileName();
        else
            disposal.problem = QCoreApplication::translate(
                "SourceAfterSuccess", "It could not be moved to the trash: %1.")
                                   .arg(file.errorString());
        return disposal;
    }
    case SourceAfterSuccess::Action::Move:
        break;
    }
    // The move folder is made, with its parents, on each call; an existing folder succeeds.
    if (!QDir().mkpath(choice.moveFolder)) {
        disposal.problem
            = QCoreApplication::translate("SourceAfterSuccess", "The folder \"%1\" cannot be made.")
                  .arg(choice.moveFolder);
        return disposal;
    }
    const QString destination = firstFreeTargetPath(
        QDir(choice.moveFolder).filePath(QFileInfo(source).fileName()),
        [](const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); });
    QFile file(source);
    // QFile::rename does not overwrite, so a name taken after the free-name check fails here
    // rather than replacing that file.
    disposal.done = file.rename(destination);
    if (disposal.done)
        disposal.destination = destination;
    else
        disposal.problem = QCoreApplication::translate(
            "SourceAfterSuccess", "It could not be moved to \"%1\": %2.")
                               .arg(destination, file.errorString());
    return disposal;
}
