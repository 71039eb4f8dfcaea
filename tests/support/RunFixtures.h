#pragma once

#include "support/MainWindowHarness.h"
#include "support/RunTraces.h"
#include "support/StreamKinds.h"

#include <QString>
#include <QStringList>

// Helpers for driving whole conversion runs through the main window; what a run leaves is
// read with the helpers of RunTraces.h and StreamKinds.h.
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

} // namespace runs
