/*
 * Returns the first existing directory among the movies and documents locations from lookup, else
 * the home folder.
 */
#include "platform/DefaultTargetFolder.h"

#include <QDir>
#include <QFileInfo>

QString defaultTargetFolder(const StandardFolderLookup& lookup)
{
    for (const auto location : {QStandardPaths::MoviesLocation, QStandardPaths::DocumentsLocation})
        if (QString folder = lookup(location); !folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}
