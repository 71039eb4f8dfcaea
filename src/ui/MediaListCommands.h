#pragma once

#include "media/ListRefusals.h"

#include <QString>
#include <QStringList>

class MediaGrid;
class MediaProber;
class QWidget;
class UserDialogs;

// The list's commands, as the main window's Add, Remove and Clear buttons run them.

// The open dialog of Add: its title, and one filter entry that shows "Any file (*.*) " and
// lets every file through (file names need not have a dot).
QString addDialogTitle();
QString addDialogFilter();

// Add: lets the user choose files and adds them (AddFiles). Returns the number of rows added.
int addChosenFiles(
    MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const MediaProber& inspector);

// Adds files in the given order: a file already in the list (the same file under any name)
// and a file that is not media each get a "Warning" box, at once and in order; every other
// file gets its row. Probing runs on a worker thread while the window goes on repainting and
// takes no input; an Add that takes longer than a moment shows its progress, and Cancel
// there leaves the remaining files out. Returns the number of rows added.
int addFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const QStringList& paths,
    const MediaProber& inspector);

// Adds files and folders dropped on the list (or given on the command line) as AddFiles
// adds chosen files, with two differences: a dropped folder stands for the files beneath it
// (see expandDroppedPaths; the walk runs on a worker thread while the window repaints, and
// one that takes longer than a moment can be cancelled, which adds nothing), and
// the non-media files found in folders get no box each but one message at the end that
// counts them. Returns the number of rows added.
int addDroppedFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const QStringList& paths,
    const MediaProber& inspector);

// Remove: deletes the selected rows. Closing the preview first is the caller's part.
void removeSelectedRows(MediaGrid& grid);
