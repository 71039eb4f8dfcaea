#pragma once

#include <QStandardPaths>
#include <QString>

#include <functional>

// Looks up one of the user's standard folders; empty when it has none.
using StandardFolderLookup = std::function<QString(QStandardPaths::StandardLocation)>;

// The target folder to offer when none is stored, in the window and in the terminal program
// alike: the user's videos folder (XDG_VIDEOS_DIR), else the documents folder, else the home
// folder. A standard folder counts only when it exists: Qt names "~/Videos" also where
// there is none.
QString defaultTargetFolder(const StandardFolderLookup& lookup = &QStandardPaths::writableLocation);
