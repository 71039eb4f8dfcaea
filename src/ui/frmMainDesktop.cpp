// The main window on the desktop: files dropped on the list, and what the desktop is told
// about runs (task bar progress, a notification at the end).
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"
#include "ui/MediaListCommands.h"
#include "ui/GuardedHandler.h"
#include "ui/MediaDropTarget.h"

void TfrmMain::SetUpDesktopIntegration()
{
    new MediaDropTarget(
        sgMedia, [this] { return busy_; },
        [this](const QStringList& paths) {
            runGuarded(dialogs(), this, [this, &paths] { AddFilesFromOutside(paths); });
        });
}

void TfrmMain::AddFilesFromOutside(const QStringList& paths)
{
    if (busy_)
        return;
    AddDroppedFiles(*sgMedia, dialogs(), this, paths, mediaProber_);
}

int TfrmMain::ListedFileCount() const
{
    return sgMedia->IsEmptyList() ? 0 : sgMedia->RowCount() - 1;
}

// A converted file leaves the list; failed and vanished ones stay.
void TfrmMain::NoticeRunEnded()
{
    const RunState& state = runState();
    const RunOutcome outcome = state.stopRequested ? RunOutcome::Interrupted
                               : state.hadErrors   ? RunOutcome::CompletedWithErrors
                                                   : RunOutcome::Completed;
    runNotifier_.runEnded(outcome, filesAtRunStart_ - ListedFileCount());
}
