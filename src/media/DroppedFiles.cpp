/*
 * Turns dropped URLs into local paths and expands those paths into files to add. One FolderWalk
 * serves every dropped path, so its record of visited folders also stops a folder that is dropped
 * twice, or that lies inside another dropped folder, from being walked again.
 */
#include "media/DroppedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>
#include <utility>

#include <sys/stat.h>

namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

class FolderWalk {
public:
    FolderWalk(std::vector<DroppedFile>& files, std::stop_token stop)
        : files_(files)
        , stop_(std::move(stop))
    {
    }

    void walk(const QString& folder)
    {
        struct stat status { };
        // stat follows links, so a linked folder is known by its target's device and inode; a
        // folder that cannot be looked up is skipped.
        if (stop_.stop_requested() || ::stat(QFile::encodeName(folder).constData(), &status) != 0
            || !visited_.insert({status.st_dev, status.st_ino}).second)
            return;
        // Without QDir::Hidden, hidden entries are not listed; QDir::System adds FIFOs, sockets
        // and device files, which go in as files.
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (stop_.stop_requested())
                return;
            if (entry.isDir())
                walk(entry.filePath());
            else
                files_.push_back({entry.filePath(), true});
        }
    }

private:
    std::vector<DroppedFile>& files_;
    std::stop_token stop_;
    std::set<FolderIdentity> visited_;
};

} // namespace

QStringList localPathsOfUrls(const QList<QUrl>& urls)
{
    QStringList paths;
    for (QUrl url : urls) {
        // A file URL that names another host is a remote file, not one of this machine's.
        if (url.host() == QLatin1String("localhost"))
            url.setHost(QString());
        if (url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

std::vector<DroppedFile> expandDroppedPaths(const QStringList& paths, std::stop_token stop)
{
    std::vector<DroppedFile> files;
    FolderWalk walk(files, stop);
    for (const QString& path : paths) {
        if (stop.stop_requested())
            break;
        if (QFileInfo(path).isDir())
            walk.walk(path);
        else
            files.push_back({path, false});
    }
    return files;
}
