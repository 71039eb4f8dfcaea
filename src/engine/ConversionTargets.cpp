/*
 * Turns typed folder text and source paths into target paths, and finds a numbered free name when
 * a path is taken; the caller decides what counts as taken, so nothing here touches the file
 * system.
 */
#include "engine/ConversionTargets.h"

QString trimTargetFolder(const QString& text)
{
    QString folder = text;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

QString targetPathFor(const QString& targetDir, const QString& sourcePath, const QString& extension)
{
    QString name = sourcePath.mid(sourcePath.lastIndexOf(u'/') + 1);
    const qsizetype point = name.lastIndexOf(u'.');
    if (point >= 0)
        name.truncate(point);
    return targetDir + name + u'.' + extension;
}

QString firstFreeTargetPath(const QString& target, const std::function<bool(const QString&)>& taken)
{
    if (!taken(target))
        return target;
    const qsizetype nameStart = target.lastIndexOf(u'/') + 1;
    qsizetype point = target.lastIndexOf(u'.');
    // A point inside a folder name, as in "/a.b/clip", lies before nameStart and so gives no
    // extension: the number then goes at the very end, giving "/a.b/clip (2)".
    if (point < nameStart)
        point = target.size();
    const QString stem = target.left(point);
    const QString extension = target.mid(point);
    for (int number = 2;; ++number) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(number) + extension;
        if (!taken(candidate))
            return candidate;
    }
}
