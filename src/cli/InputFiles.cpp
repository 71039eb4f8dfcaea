/*
 * Turns the paths the user named into probed media jobs, walking folders depth first with a single
 * Walk object. The Walk keeps its sets of taken canonical paths and entered folder identities
 * across all named paths, so duplicates and loops are caught between them too. Each problem is
 * reported on standard error as it is met.
 */
#include "cli/InputFiles.h"

#include "cli/CliText.h"
#include "cli/TextOut.h"
#include "media/ListRefusals.h"
#include "media/MediaProbe.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// The warning texts of the window's Add, as one line after the path.
QString asLine(const QString& warning)
{
    return QString(warning).remove(QStringLiteral("\n\r"));
}

void report(const QString& path, const QString& reason)
{
    writeStderr(printablePath(path).toUtf8() + ": " + reason.toUtf8() + '\n');
}

class Walk {
public:
    Walk(bool recursive, const MediaProber& prober)
        : recursive_(recursive)
        , prober_(prober)
    {
    }

    void visit(const QString& path, bool named)
    {
        struct stat status { };
        // stat() follows symbolic links, so a link to a folder is walked as that folder, and a
        // broken link is refused with strerror's text.
        if (::stat(pathBytes(path).constData(), &status) != 0) {
            refuse(path, QString::fromLocal8Bit(std::strerror(errno)) + u'.', named);
            return;
        }
        if (S_ISDIR(status.st_mode)) {
            // A folder found inside another is skipped silently unless recursive is set; a named
            // folder is always walked.
            if (named || recursive_)
                walkFolder(path, status, named);
            return;
        }
        takeFile(path, named);
    }

    InputFiles result() { return std::move(found_); }

private:
    void refuse(const QString& path, const QString& reason, bool named)
    {
        report(path, reason);
        if (named)
            ++found_.refused;
    }

    void walkFolder(const QString& path, const struct stat& status, bool named)
    {
        // A folder is identified by device and inode, which are the same under every path or link
        // that reaches it; a loop is reported but never counts as refused.
        const auto identity = qMakePair(quint64(status.st_dev), quint64(status.st_ino));
        if (folders_.contains(identity)) {
            report(path,
                CliText::tr(
                    "Folder reached again through a symbolic link (a loop), not walked again."));
            return;
        }
        folders_.insert(identity);
        const QDir folder(path);
        if (!folder.isReadable()) {
            refuse(path, CliText::tr("Permission denied."), named);
            return;
        }
        const QStringList names
            = folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& name : names)
            visit(folder.filePath(name), false);
    }

    void takeFile(const QString& path, bool named)
    {
        const QString canonical = canonicalPath(path);
        // The canonical path catches the same file named twice or reached through a link; the
        // repeat is reported and never counts as refused.
        if (taken_.contains(canonical)) {
            report(path, asLine(alreadyListedText()));
            return;
        }
        if (!QFileInfo(path).isReadable()) {
            refuse(path, CliText::tr("Permission denied."), named);
            return;
        }
        const std::optional<MediaFacts> file = probeMedia(path, prober_);
        if (!file) {
            refuse(path, asLine(notRecognisedText()), named);
            return;
        }
        // A file is marked taken only after it probes as media. The job keeps the absolute,
        // cleaned path and the probed duration.
        taken_.insert(canonical);
        found_.jobs.append(
            {QDir::cleanPath(QFileInfo(path).absoluteFilePath()), float(file->durationSeconds)});
    }

    bool recursive_;
    const MediaProber& prober_;
    InputFiles found_;
    QSet<QString> taken_;
    QSet<QPair<quint64, quint64>> folders_;
};

} // namespace

InputFiles collectInputs(const QStringList& paths, bool recursive, const MediaProber& prober)
{
    Walk walk(recursive, prober);
    for (const QString& path : paths)
        walk.visit(path, true);
    return walk.result();
}
