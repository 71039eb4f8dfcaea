/*
 * Closing the preview twice from the state a preview leaves behind must give the same result both
 * times. Each close clears the file name, disables the play controls and the track bar, sets the
 * track bar to zero and shows the placeholder label, but leaves the track bar's maximum untouched.
 */
#include "support/MainWindowHarness.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(PreviewState, ClosingIsHarmlessInAnyStateAndKeepsTheMaximum)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    // As a preview leaves things: buttons and track bar on, the sound picture shown.
    w.sbPlay->setEnabled(true);
    w.sbStop->setEnabled(true);
    w.tbPreview->setEnabled(true);
    w.tbPreview->setMaximum(95);
    w.tbPreview->setValue(12);
    w.lblPreview1->hide();
    w.imgAudio->show();
    // The second round closes a preview that is already closed, so every check must also hold for
    // a repeated call.
    for (int round = 0; round < 2; ++round) {
        w.preview->closePreview();
        EXPECT_TRUE(w.preview->fileName().isEmpty());
        EXPECT_FALSE(w.sbPlay->isEnabled());
        EXPECT_FALSE(w.sbPause->isEnabled());
        EXPECT_FALSE(w.sbStop->isEnabled());
        EXPECT_FALSE(w.tbPreview->isEnabled());
        EXPECT_EQ(w.tbPreview->value(), 0);
        EXPECT_EQ(w.tbPreview->maximum(), 95) << "the last maximum stays";
        EXPECT_TRUE(w.lblPreview1->isVisible());
        EXPECT_FALSE(w.imgAudio->isVisible());
    }
}

} // namespace
