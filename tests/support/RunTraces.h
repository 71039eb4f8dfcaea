#pragma once

#include <QList>
#include <QString>

// What a conversion leaves for a test to look at, whatever started it (the engine, the
// window, pellora-convert): the processes still running and the log.
namespace runs {

// The text of a log file written as UTF-16 little-endian with its byte-order mark;
// an empty text when the file is missing or does not start with FF FE.
QString logText(const QString& path);

// How many running processes have the text in their command line (encoders working on a
// test's files, say).
int processesMentioning(const QString& text);
QList<qint64> processIdsMentioning(const QString& text);

// The state letter of a process from /proc (R, S, T for stopped, Z...), 0 when it is gone.
char processState(qint64 pid);

} // namespace runs
