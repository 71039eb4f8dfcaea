#pragma once

#include <QByteArray>
#include <QString>

namespace enginetest {

// The bytes of a text as the log stores it: UTF-16 little-endian code units.
QByteArray utf16le(const QString& text);

// A whole file, or nothing when it cannot be read.
QByteArray readAll(const QString& path);

// Writes an executable shell script named "Engine.dll" into programDir (ending with '/')
// and returns its path: an encoder stand-in for faults the real one cannot be made to show.
QString writeScriptEncoder(const QString& programDir, const QByteArray& body);

// Whether a process with this id still exists and has not ended (a zombie counts as ended).
bool processAlive(qint64 pid);

} // namespace enginetest
