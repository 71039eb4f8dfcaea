#pragma once

#include <QStandardPaths>
#include <QString>

#include <functional>
#include <optional>

// Looks up one of the user's standard folders; empty when it has none.
using StandardFolderLookup = std::function<QString(QStandardPaths::StandardLocation)>;

// The target folder to offer when none is stored, in the window and in the terminal program
// alike: the user's video folder, else the documents folder; nothing when neither is known
// (the window's field then keeps its text).
std::optional<QString> defaultTargetFolder(
    const StandardFolderLookup& lookup = &QStandardPaths::writableLocation);
