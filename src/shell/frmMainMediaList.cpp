// The media list's commands: Add, Remove and Clear.
#include "shell/frmMain.h"

#include "media/MediaGrid.h"
#include "media/MediaListCommands.h"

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
