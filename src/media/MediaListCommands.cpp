/*
 * Adds files to the media grid and removes selected rows from it. AddChosenFiles asks for paths
 * and passes them to AddFiles. AddFiles blocks input to the window, gathers the canonical paths
 * already listed, and takes one probe outcome per path through AddProgress. It writes each
 * recognised file as a row and warns about duplicates and unrecognised files. It returns the
 * number of rows written before the loop ended or the user cancelled.
 */
#include "media/MediaListCommands.h"

#include "media/AddProgress.h"
#include "media/MediaGrid.h"
#include "media/ProbeQueue.h"
#include "media/WindowInputBlock.h"
#include "platform/UserDialogs.h"

#include <QSet>

const QString kAddDialogTitle = QStringLiteral("Select Files To Convert...");
const QString kAddDialogFilter = QStringLiteral("Any file (*.*) (*)");
const QString kAlreadyListedText = QStringLiteral("File is already in list.\n\r");
const QString kNotRecognisedText = QStringLiteral("Could not recognize file format.\n\r");

namespace {

// The files in the list, by canonical path, for the duplicate test.
QSet<QString> listedFiles(const MediaGrid& grid)
{
    QSet<QString> listed;
    // Rows are read from 1 on, and cells with an empty file name stay out of the set.
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QString path = grid.Cell(MediaGrid::FileName, row);
        if (!path.isEmpty())
            listed.insert(CanonicalPath(path));
    }
    return listed;
}

void warn(UserDialogs& dialogs, QWidget* owner, const QString& text)
{
    dialogs.showMessage(owner, QStringLiteral("Warning"), text, MessageIcon::Warning);
}

} // namespace

int AddChosenFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner,
                   const MediaProber& inspector)
{
    const QStringList paths = dialogs.chooseFilesToOpen(owner, kAddDialogTitle, kAddDialogFilter);
    return AddFiles(grid, dialogs, owner, paths, inspector);
}

int AddFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const QStringList& paths,
             const MediaProber& inspector)
{
    // With no paths, nothing is blocked, probed or shown.
    if (paths.isEmpty())
        return 0;
    const WindowInputBlock block(owner ? owner->window() : grid.window());
    QSet<QString> listed = listedFiles(grid);
    ProbeQueue queue(paths, inspector);
    AddProgress progress(owner, queue, paths.size());
    int added = 0;
    for (const QString& path : paths) {
        const std::optional<ProbeOutcome> outcome = progress.next();
        if (!outcome)
            break;
        if (listed.contains(outcome->canonicalPath)) {
            progress.showMessage([&] { warn(dialogs, owner, kAlreadyListedText + path); });
        } else if (!outcome->row) {
            progress.showMessage([&] { warn(dialogs, owner, kNotRecognisedText + path); });
        } else {
            grid.WriteMediaRow(*outcome->row);
            // Recording the new path means a file named twice in one batch warns as already listed
            // the second time.
            listed.insert(outcome->canonicalPath);
            ++added;
        }
        progress.advance();
    }
    return added;
}

void RemoveSelectedRows(MediaGrid& grid)
{
    const auto [top, bottom] = grid.SelectedRows();
    // A selection that ends above its start, or starts at row 0 or before, removes nothing. Rows 3
    // to 5 take three deletions at row 3.
    if (top <= 0 || bottom < top)
        return;
    // Each removal moves the following rows up, so the range goes row by row at its top.
    for (int removed = 0; removed <= bottom - top; ++removed)
        grid.DeleteListRow(top);
}
