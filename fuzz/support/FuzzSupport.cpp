#include "support/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

QString ScratchPath(const QString& fileName)
{
    static QTemporaryDir folder;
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
