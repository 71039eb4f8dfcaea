/*
 * Stats the path, following links, and yields size and nanosecond modification time only for a
 * regular file.
 */
#include "watch/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileStamp> regularFileStamp(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}
