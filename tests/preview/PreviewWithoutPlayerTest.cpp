// The window on a machine without the player library: everything but the preview works,
// and the preview keeps its placeholder.
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"

#include "ui/MediaGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Points the window at a player library name that cannot be loaded, lists one generated clip, then
// double-clicks its cell twice. Each try must leave the preview without a player and the play
// controls disabled.
TEST(PreviewWithoutPlayer, ADoubleClickLeavesThePlaceholderAndTheListWorks)
{
    MainWindowHarness harness(MainWindowHarness::PlayerLibrary{"libpellora-no-such-player.so.1"});
    MainWindowControls w(harness.window());
    QTemporaryDir media;
    const QString clip = media.filePath("clip.mp4");
    ASSERT_TRUE(fixtures::makeVideo(clip, 1));
    runs::addFiles(harness, {clip});
    ASSERT_TRUE(waitUntil([&] { return runs::listedFiles(w.window) == QStringList{clip}; }));

    // Two rounds: the first failed double-click must leave no file name behind, so the second
    // double-click is a fresh attempt that fails the same way instead of being treated as already
    // loaded.
    for (int attempt = 0; attempt < 2; ++attempt) {
        MediaGrid& grid = *w.sgMedia;
        // Row 0 is the only listed file. Clicking the centre of its visual rect hits that cell
        // whatever the grid's layout.
        const QPoint cell = grid.visualRect(grid.model()->index(0, 0)).center();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        EXPECT_EQ(w.preview->player(), nullptr);
        EXPECT_TRUE(w.preview->fileName().isEmpty()) << "a later double-click tries again";
        EXPECT_TRUE(w.lblPreview1->isVisible());
        EXPECT_FALSE(w.sbPlay->isEnabled());
        EXPECT_FALSE(w.tbPreview->isEnabled());
    }
    // Neither failed preview may raise a message box.
    EXPECT_TRUE(harness.dialogs.messages.isEmpty());
    // The list still works after the failed previews: Remove empties it.
    w.btnRemove->click();
    EXPECT_TRUE(runs::listedFiles(w.window).isEmpty());
}

} // namespace
