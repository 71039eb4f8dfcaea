#include "engine/EncoderLog.h"

#include <QtEndian>

#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The log's descriptor, never reached through a symbolic link: an existing regular file is
// opened for appending, a missing one is created exclusively (then bom is set). -1 when
// the name holds anything else (a link, a FIFO, a folder) or nothing can be opened.
int openLogFile(const QString& path, bool& created)
{
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC;
    // Non-blocking, so that a FIFO of that name cannot hold the job up until some other
    // program reads from it.
    int fd = ::open(name.constData(), flags | O_APPEND | O_NONBLOCK);
    created = false;
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) // another job created it just now
            fd = ::open(name.constData(), flags | O_APPEND | O_NONBLOCK);
    }
    struct stat info { };
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

EncoderLog::EncoderLog(const QString& folder)
{
    bool created = false;
    const int fd = openLogFile(folder + QString::fromUtf16(fileName), created);
    if (fd < 0
        || !file_.open(
            fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    if (created)
        file_.write("\xFF\xFE", 2);
}

void EncoderLog::append(QStringView text)
{
    if (!file_.isOpen() || text.isEmpty())
        return;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        file_.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        std::vector<char16_t> units(text.size());
        qToLittleEndian<char16_t>(text.utf16(), text.size(), units.data());
        file_.write(reinterpret_cast<const char*>(units.data()), text.size() * 2);
    }
}
