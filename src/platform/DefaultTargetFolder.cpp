#include "platform/DefaultTargetFolder.h"

std::optional<QString> defaultTargetFolder(const StandardFolderLookup& lookup)
{
    for (const auto location : {QStandardPaths::MoviesLocation, QStandardPaths::DocumentsLocation})
        if (QString folder = lookup(location); !folder.isEmpty())
            return folder;
    return std::nullopt;
}
