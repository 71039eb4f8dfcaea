#pragma once

#include <QStringView>

// Whether a watcher leaves a file or folder of this name alone: hidden entries (the
// program's own private folders among them) and the names downloaders, browsers and office
// programs give a file they have not finished: "*.part", "*.crdownload", "*.tmp",
// ".~lock*".
bool isIgnoredName(QStringView name);
