/*
 * Drives the main window as a user would, for tests of whole runs. Each helper reaches the widgets
 * through MainWindowControls. The file dialog is answered through the harness's recording dialogs,
 * and the end of a run is awaited by polling isConverting with the event loop running.
 */
#include "support/RunFixtures.h"

#include "support/WaitUntil.h"
#include "ui/MediaGrid.h"

#include <QComboBox>
#include <QPushButton>

namespace runs {

void chooseFormat(MainWindow& window, const QString& formatName)
{
    QComboBox* formats = MainWindowControls(window).cbFormat;
    // findText matches the shown text exactly and case-sensitively by default, so formatName must
    // be the list entry word for word.
    activate(formats, formats->findText(formatName));
}

void addFiles(MainWindowHarness& harness, const QStringList& paths)
{
    // Set before the click, because the Add command asks the dialog for its files during the
    // click.
    harness.dialogs.filesToOpen = paths;
    harness.controls().btnAdd->click();
}

bool startAndWait(MainWindow& window, int timeoutMilliseconds)
{
    QPushButton* start = MainWindowControls(window).btnStart;
    if (!start->isEnabled())
        return false;
    start->click();
    return waitUntil([&] { return !window.isConverting(); }, timeoutMilliseconds);
}

QStringList listedFiles(MainWindow& window)
{
    const MediaGrid* list = MainWindowControls(window).sgMedia;
    QStringList files;
    for (int row = 1; row <= list->lastRow(); ++row) {
        const QString path = list->file(row).path;
        if (!path.isEmpty())
            files << path;
    }
    return files;
}

} // namespace runs
