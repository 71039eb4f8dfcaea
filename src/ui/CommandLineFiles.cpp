#include "ui/CommandLineFiles.h"

#include "media/DroppedFiles.h"

#include <QDir>
#include <QUrl>

namespace {

// A URL scheme of at least two letters; a one-letter "scheme" would be part of a file name.
bool looksLikeUrl(const QString& argument)
{
    const qsizetype colon = argument.indexOf(QStringLiteral("://"));
    return colon >= 2 && !argument.left(colon).contains(u'/');
}

} // namespace

QStringList FilesFromCommandLine(const QStringList& arguments, const QString& workingFolder)
{
    const QDir folder(workingFolder);
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty())
            continue;
        if (looksLikeUrl(argument))
            files << localPathsOfUrls({QUrl(argument)});
        else
            files << QDir::cleanPath(folder.absoluteFilePath(argument));
    }
    return files;
}
