#include "support/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

namespace {

// Rewriting a file thousands of times a second on a disk file system waits for the disk
// (ext4 flushes a file that is truncated and written again); memory-backed /dev/shm does not.
QString scratchFolderTemplate()
{
    const QFileInfo memoryBacked(QStringLiteral("/dev/shm"));
    const QString parent = memoryBacked.isDir() && memoryBacked.isWritable()
        ? memoryBacked.filePath()
        : QDir::tempPath();
    return parent + QStringLiteral("/pellora-fuzz-XXXXXX");
}

} // namespace

QString ScratchPath(const QString& fileName)
{
    static QTemporaryDir folder(scratchFolderTemplate());
    if (!folder.isValid())
        Fail("the scratch folder can be made", __FILE__, __LINE__);
    return folder.filePath(fileName);
}

void WriteFile(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    const auto length = static_cast<qint64>(size);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), length) != length)
        Fail("the input can be written to a file", __FILE__, __LINE__);
}

void Fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace fuzzing
