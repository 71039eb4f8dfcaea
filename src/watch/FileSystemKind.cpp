#include "watch/FileSystemKind.h"

#include <QFile>

#include <array>
#include <utility>

#include <sys/vfs.h>

namespace {

// The magic numbers statfs() reports in f_type (linux/magic.h and the file systems' own).
constexpr std::array<std::pair<unsigned long, const char*>, 5> eventlessKinds{{
    {0x6969, "nfs"},
    {0x517B, "smb"},
    {0xFF534D42, "cifs"},
    {0xFE534D42, "smb"}, // SMB2 and later
    {0x65735546, "fuse"},
}};

} // namespace

QString eventlessFileSystem(const QString& folder)
{
    struct statfs status { };
    if (::statfs(QFile::encodeName(folder).constData(), &status) != 0)
        return {};
    for (const auto& [magic, name] : eventlessKinds) {
        if (static_cast<unsigned long>(status.f_type) == magic)
            return QString::fromLatin1(name);
    }
    return {};
}
