#pragma once

#include <QByteArrayView>
#include <QString>

// Writes straight to the standard streams, whole, retrying short writes. A closed pipe
// (SIGPIPE is ignored by the program) loses the text but never ends the program while
// encoders run.
void writeStdout(QByteArrayView bytes);
void writeStderr(QByteArrayView bytes);

// One line on standard error: "pellora-convert: " and the text.
void reportLine(const QString& text);

// A path for a line of text: control characters (a line break in a file name, say) are
// shown as '?', so that one path stays on one line and cannot move the cursor.
QString printablePath(const QString& path);

// The bytes of a path as the file system holds them.
QByteArray pathBytes(const QString& path);
