/*
 * Lists one folder's entries by name, hidden and system ones included, and visits each file. It
 * recurses depth-first into real subfolders, so a folder is always visited before what it holds.
 */
#include "watch/FolderTree.h"

#include "watch/IgnoredNames.h"

#include <QDir>
#include <QFileInfo>

void walkFolderTree(const QString& root, bool recursive,
    const std::function<bool(const QString& path)>& skip,
    const std::function<void(const QString& path, bool isFolder)>& visit)
{
    const QFileInfoList entries = QDir(root).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.filePath();
        if (isIgnoredName(entry.fileName()) || skip(path))
            continue;
        if (entry.isDir()) {
            // When not recursive, subfolders are neither visited nor entered, and a link to a
            // folder never is.
            if (!recursive || entry.isSymLink())
                continue;
            visit(path, true);
            walkFolderTree(path, recursive, skip, visit);
        } else if (entry.isFile()) {
            visit(path, false);
        }
    }
}
