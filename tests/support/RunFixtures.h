#pragma once

#include "support/MainWindowHarness.h"

#include <QString>
#include <QStringList>

// Helpers for driving whole conversion runs through the main window.
namespace runs {

// Selects the format whose list entry is formatName, as the user would.
void chooseFormat(MainWindow& window, const QString& formatName);

// Adds the files through the Add command, answering its file dialog with the paths.
void addFiles(MainWindowHarness& harness, const QStringList& paths);

// Presses Start and returns when the run has ended: its report was shown, or the window
// was closed. False when Start was not enabled or the run did not end within the
// (generous) limit.
bool startAndWait(MainWindow& window, int timeoutMilliseconds = 600000);

// The data rows' file names, in list order (empty for the placeholder row alone).
QStringList listedFiles(MainWindow& window);

// The streams a converted file holds: "video", "audio" or both, or empty if not media.
QStringList streamKinds(const QString& path);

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
