#include "engine/TargetClearance.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QString foldedFileName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1).toCaseFolded();
}

bool resolves(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

// Whether the folder holds an entry of exactly the path's name, as the file system lists it
// now. A name's status can be cached by the kernel for a while (through FUSE it stays
// "present" for the cache's lifetime after the file moved away under another spelling);
// the listing is read afresh from the file system.
bool listed(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const QByteArray folder
        = QFile::encodeName(slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QByteArray name = QFile::encodeName(path.mid(slash + 1));
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.constData()), &::closedir);
    if (!entries)
        return false;
    while (const dirent* entry = ::readdir(entries.get())) {
        if (name == entry->d_name)
            return true;
    }
    return false;
}

bool lexists(const QByteArray& path, struct stat& info)
{
    return ::lstat(path.constData(), &info) == 0;
}

bool renamePath(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A name beside the target that nothing holds.
QString freeAsideName(const QString& target)
{
    const QString folder = target.left(target.lastIndexOf(u'/') + 1);
    for (;;) {
        const QString name = folder
            + QStringLiteral(".pellora-aside-%1")
                  .arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'));
        struct stat info { };
        if (!lexists(QFile::encodeName(name), info))
            return name;
    }
}

} // namespace

SourceNames::SourceNames(const QStringList& sources)
{
    for (const QString& source : sources) {
        byFoldedName_.insert(foldedFileName(source), source);
        const QString resolved = QFileInfo(source).canonicalFilePath();
        if (!resolved.isEmpty() && foldedFileName(resolved) != foldedFileName(source))
            byFoldedName_.insert(foldedFileName(resolved), source);
    }
}

QStringList SourceNames::candidatesFor(const QString& target) const
{
    return byFoldedName_.values(foldedFileName(target));
}

TargetClearance clearOldTarget(const QString& target, const SourceNames& sources)
{
    struct stat info { };
    if (!lexists(QFile::encodeName(target), info))
        return TargetClearance::Clear;
    if (S_ISDIR(info.st_mode))
        return TargetClearance::Blocked;

    QStringList present = sources.candidatesFor(target);
    present.removeIf([](const QString& source) { return !resolves(source) || !listed(source); });

    const QString aside = freeAsideName(target);
    if (!renamePath(target, aside))
        return TargetClearance::Blocked;
    for (const QString& source : present) {
        if (!listed(source)) {
            // Back under the source's own spelling; where the source's path lies on another
            // mount of the same folder, under the name it was found at.
            if (!renamePath(aside, source))
                renamePath(aside, target);
            return TargetClearance::IsSource;
        }
        if (!resolves(source)) { // a link to the target: the file goes back where it points
            renamePath(aside, target);
            return TargetClearance::IsSource;
        }
    }
    if (::unlink(QFile::encodeName(aside).constData()) != 0) {
        renamePath(aside, target);
        return TargetClearance::Blocked;
    }
    return TargetClearance::Clear;
}
