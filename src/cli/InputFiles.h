#pragma once

#include "engine/BatchEngine.h"

#include <QString>
#include <QStringList>

class MediaProber;

// The files a run converts, found from the paths the user named.
struct InputFiles {
    QList<BatchJob> jobs; // media files, in the order found, each once
    int refused = 0;      // named paths that cannot be converted
};

// Walks the inputs: a file is taken as it is; a folder gives its files in name order (the
// folder's own subfolders only with `recursive`, and hidden entries never: that is where
// the converter keeps its private folders). A folder reached a second time through a
// symbolic link is a loop and is not walked again. Each file is probed as the window's Add
// does: what is missing, unreadable or not media is reported on standard error as
// "<path>: <reason>" and skipped. Only what the user named counts as refused (a run with
// refused inputs has failures); a file found in a folder that is not media (a cover
// picture's text, a playlist) is reported but does not count. A file already taken (the
// same file under any name) is reported and skipped without counting.
InputFiles collectInputs(const QStringList& paths, bool recursive, const MediaProber& prober);
