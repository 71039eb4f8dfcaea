#pragma once

#include <QString>

#include <functional>

// Walks a watched folder: every file and folder in it (and, when recursive, in its
// subfolders) whose name is not ignored (isIgnoredName) and for which skip() is false.
// Folders reached through a symbolic link are not entered, so that no link makes a loop.
// visit(path, isFolder) sees each folder before what it holds; the root itself is not
// visited.
void walkFolderTree(const QString& root, bool recursive,
    const std::function<bool(const QString& path)>& skip,
    const std::function<void(const QString& path, bool isFolder)>& visit);
