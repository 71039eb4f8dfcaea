#include "engine/ConversionTargets.h"

QString TrimTargetFolder(const QString& text)
{
    QString folder = text;
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

QString TargetPathFor(const QString& targetDir, const QString& sourcePath,
                      const QString& extension)
{
    QString name = sourcePath.mid(sourcePath.lastIndexOf(u'/') + 1);
    const qsizetype point = name.lastIndexOf(u'.');
    if (point >= 0)
        name.truncate(point);
    return targetDir + name + u'.' + extension;
}
