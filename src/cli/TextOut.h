#pragma once

#include <QByteArrayView>
#include <QString>

// Writes straight to the standard streams, whole, retrying short writes. A closed pipe
// (SIGPIPE is ignored by the program) loses the text but never ends the program while
// encoders run.
void WriteStdout(QByteArrayView bytes);
void WriteStderr(QByteArrayView bytes);

// One line on standard error: "pellora-convert: " and the text.
void ReportLine(const QString& text);

// The bytes of a path as the file system holds them.
QByteArray PathBytes(const QString& path);
