/*
 * Checks for a leading dot and for three suffixes of unfinished files, compared without case; any
 * match ignores the name.
 */
#include "watch/IgnoredNames.h"

#include <QString>

bool isIgnoredName(QStringView name)
{
    if (name.startsWith(u'.'))
        return true; // hidden, which ".~lock*" is as well
    for (const QStringView partial : {u".part", u".crdownload", u".tmp"}) {
        if (name.endsWith(partial, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
