// The media list's commands: Add, Remove and Clear.
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"
#include "ui/MediaListCommands.h"

void TfrmMain::btnAddClick()
{
    AddChosenFiles(*sgMedia, dialogs(), this, mediaProber_);
}

void TfrmMain::btnRemoveClick()
{
    ClosePreview();
    RemoveSelectedRows(*sgMedia);
}

void TfrmMain::btnClearClick()
{
    ClosePreview();
    sgMedia->ClearList();
}
