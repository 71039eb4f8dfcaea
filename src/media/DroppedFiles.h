#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <stop_token>
#include <vector>

// One file to add that came from outside the program (a drop, the command line).
struct DroppedFile {
    QString path;
    // Found by walking a dropped folder: when it is not media it is counted, not announced.
    bool insideFolder = false;
};

// The local files among dropped URLs, in their order; other URLs (web addresses, remote
// shares that are not mounted) cannot be probed and are left out.
QStringList localPathsOfUrls(const QList<QUrl>& urls);

// Expands dropped paths into the files to add, in order: a dropped file stands for itself
// (whatever it is, so that a FIFO or a broken link is refused like Add refuses it), a
// dropped folder for every entry beneath it that is not a folder, walked depth-first in
// name order. Hidden entries in a folder are left out. Links to folders are followed, but
// each folder is walked once (known by device and inode), so a link loop or a link back to
// an ancestor ends. Stops early, with what it has, when a stop is requested. Safe to call
// from a worker thread.
std::vector<DroppedFile> expandDroppedPaths(const QStringList& paths, std::stop_token stop = {});
