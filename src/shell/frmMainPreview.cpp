// The preview player's closed state.
#include "shell/frmMain.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

// Ends any preview and brings the panel back to its placeholder. Safe in every state and
// any number of times in a row.
void TfrmMain::ClosePreview()
{
    sbStop->setEnabled(false);
    sbPause->setEnabled(false);
    sbPlay->setEnabled(false);
    previewFileName_.clear();
    tbPreview->setValue(0);
    tbPreview->setEnabled(false);
    lblPreview1->show();
    imgAudio->hide();
    pnlPreview->repaint();
}
