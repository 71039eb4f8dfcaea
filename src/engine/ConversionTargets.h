#pragma once

#include <QString>

#include <functional>

// The run's target folder from the text the user typed: trailing slashes and backslashes
// removed. Empty when nothing but separators was typed.
QString trimTargetFolder(const QString& text);

// The file the encoder writes for a source: targetDir (ending with '/') followed by the
// source's file name with its extension (what follows the name's last point) replaced by
// a point and the given extension. A name without a point gets both appended; an empty
// extension leaves a bare point.
QString targetPathFor(
    const QString& targetDir, const QString& sourcePath, const QString& extension);

// The target path itself when taken(path) is false; otherwise the first of "name (2).ext",
// "name (3).ext", ... that is not taken. The extension is what follows the file name's
// last point.
QString firstFreeTargetPath(
    const QString& target, const std::function<bool(const QString&)>& taken);
