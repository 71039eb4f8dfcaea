/*
 * Checks the main window outside a conversion and around one: its first texts and state, the names
 * every control carries, how regions and list columns keep their places as the window is resized,
 * when Start may be pressed, what stays usable during a run, and the About dialog. A StartRule
 * case lists a set of file names and states whether Start should then be enabled. The last test
 * calls runGuarded directly with recording dialogs to check how a thrown value becomes a message
 * and that later handlers still run.
 */
#include "support/Controls.h"
#include "support/EventLoop.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaListRows.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"

#include "ui/AboutDialog.h"
#include "ui/GuardedHandler.h"
#include "ui/MediaGrid.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

#include <ostream>

#include <stdexcept>

namespace {

TEST(MainWindow, StartsIdleWithItsTextsAndTheShippedFormats)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    EXPECT_EQ(w.window.windowTitle(), "Pellora Media Converter");
    EXPECT_EQ(w.window.size(), QSize(792, 566));
    EXPECT_EQ(w.lblNow->text(), "Not started.");
    EXPECT_EQ(w.lblPreview1->text(),
        "No preview available.\n\r\n\rDouble click on media file in list to show the preview.");
    EXPECT_EQ(w.gbMedia->title(), "Media To Convert:");
    EXPECT_EQ(w.gbSettings->title(), "Conversion Settings:");
    EXPECT_EQ(w.gbPreview->title(), "Preview:");
    EXPECT_EQ(w.btnStart->text(), "Start");
    EXPECT_EQ(w.btnStop->text(), "Stop");
    EXPECT_FALSE(w.btnStop->isEnabled());
    // A fresh list holds only the empty placeholder row, which does not count as a file.
    EXPECT_FALSE(w.btnStart->isEnabled()) << "only the placeholder row is listed";
    EXPECT_EQ(w.prgCur->value(), 0);
    EXPECT_EQ(w.prgFul->value(), 0);
    EXPECT_GT(w.cbFormat->count(), 10);
    EXPECT_EQ(w.cbFormat->currentIndex(), 0);
    EXPECT_FALSE(w.imgAudio->isVisibleTo(&w.window));
    // The preview's playback controls stay off until a preview is shown.
    for (QWidget* speed : {static_cast<QWidget*>(w.sbPlay), static_cast<QWidget*>(w.sbPause),
             static_cast<QWidget*>(w.sbStop), static_cast<QWidget*>(w.tbPreview)})
        EXPECT_FALSE(speed->isEnabled()) << speed->objectName().toStdString();
}

TEST(MainWindow, EveryControlIsNamedForFindingAndReading)
{
    MainWindowHarness harness;
    const QStringList names{"gbMedia", "sgMedia", "btnAdd", "btnRemove", "btnClear", "btnAbout",
        "gbSettings", "lblFormat", "cbFormat", "lblExt", "cbExt", "lblTarget", "edTarget",
        "btnTargetBrowse", "cbVideo", "cbVideoCopy", "lblVideoCodec", "cbVideoCodec",
        "lblVideoQuality", "cbVideoQuality", "btnAdvancedVideo", "cbAudio", "cbAudioCopy",
        "lblAudioCodec", "cbAudioCodec", "lblAudioQuality", "cbAudioQuality", "btnAdvancedAudio",
        "gbPreview", "pnlPreview", "lblPreview1", "imgAudio", "sbPlay", "sbPause", "sbStop",
        "tbPreview", "pnlProgress", "lblNowCaption", "lblNow", "lblCurrent", "prgCur", "lblFull",
        "prgFul", "btnStart", "btnStop"};
    for (const QString& name : names) {
        // findChild searches all descendants, so nesting inside groups and panels does not matter.
        auto* control = harness.window().findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        // A non-empty accessible name lets each control be read by assistive tools as well as
        // found by its object name.
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
            << name.toStdString();
    }
    EXPECT_NE(harness.window().findChild<QTimer*>("tmPreview"), nullptr);
}

TEST(MainWindow, RegionsKeepTheirPlacesAndMargins)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    // The first size, and no smaller than the contents need.
    EXPECT_EQ(w.window.size(), QSize(792, 566));
    // The minimum size follows the layout's own hint, and the first size is never below it.
    EXPECT_EQ(w.window.minimumSize(), w.window.minimumSizeHint());
    EXPECT_LE(w.window.minimumWidth(), 792);
    EXPECT_LE(w.window.minimumHeight(), 566);

    std::optional<int> mediaHeight, progressHeight, settingsWidth;
    // The same rules are checked at the first size, a larger one and the minimum; the sizes seen
    // on the first pass become the fixed values that later passes compare against.
    for (const QSize size : {QSize(792, 566), QSize(1200, 800), w.window.minimumSize()}) {
        SCOPED_TRACE(size.width());
        w.window.resize(size);
        QApplication::processEvents();
        // The list across the top and the progress panel across the foot, 3 pixels in.
        EXPECT_EQ(w.gbMedia->geometry().topLeft(), QPoint(3, 3));
        // At 792 wide the group runs from x 3 to x 788, leaving 3 free pixels at each side;
        // settings.right() of size.width() - 4 ends on that same column.
        EXPECT_EQ(w.gbMedia->width(), size.width() - 6);
        EXPECT_EQ(w.pnlProgress->x(), 3);
        EXPECT_EQ(w.pnlProgress->width(), size.width() - 6);
        // QRect's bottom() is the last pixel row, so at 566 high the panel ends at row 562 and
        // rows 563 to 565 stay free.
        EXPECT_EQ(w.pnlProgress->geometry().bottom(), size.height() - 4);
        // Between them the preview at the left, the settings at the right, 6 pixels apart.
        const QRect settings = w.gbSettings->geometry();
        const QRect preview = w.gbPreview->geometry();
        // A media bottom of 100 gives a settings top of 107, leaving 6 free pixel rows between the
        // groups.
        EXPECT_EQ(settings.top(), w.gbMedia->geometry().bottom() + 7);
        EXPECT_EQ(settings.bottom(), w.pnlProgress->y() - 7);
        EXPECT_EQ(settings.right(), size.width() - 4);
        EXPECT_EQ(preview.left(), 3);
        EXPECT_EQ(preview.right(), settings.left() - 7);
        EXPECT_EQ(preview.top(), settings.top());
        EXPECT_EQ(preview.height(), settings.height());
        // Only the preview and the middle row grow with the window.
        EXPECT_EQ(w.gbMedia->height(), mediaHeight.value_or(w.gbMedia->height()));
        EXPECT_EQ(w.pnlProgress->height(), progressHeight.value_or(w.pnlProgress->height()));
        EXPECT_EQ(settings.width(), settingsWidth.value_or(settings.width()));
        mediaHeight = w.gbMedia->height();
        progressHeight = w.pnlProgress->height();
        settingsWidth = settings.width();
    }
    // Start above Stop at the right edge; the list's buttons in a column right of the list.
    EXPECT_EQ(w.btnStart->geometry().right(), w.btnStop->geometry().right());
    EXPECT_LT(w.btnStart->geometry().bottom(), w.btnStop->y());
    EXPECT_LT(w.sgMedia->geometry().right(), w.btnAdd->x());
    EXPECT_EQ(w.btnAdd->x(), w.btnAbout->x());
}

TEST(MainWindow, ColumnsFitTheirHeadersAndTheFileNameTakesTheRest)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    const QHeaderView* header = w.sgMedia->horizontalHeader();
    std::optional<QList<int>> fixedWidths;
    for (const int width : {792, 1300, 900}) {
        SCOPED_TRACE(width);
        w.window.resize(width, 600);
        QApplication::processEvents();
        QList<int> widths;
        int total = 0;
        for (int column = 0; column < MediaGrid::ColumnCount; ++column) {
            // No column is narrower than its header needs, and together the columns fill the
            // viewport exactly, so the file-name column takes up every change of width.
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
            total += header->sectionSize(column);
            if (column != MediaGrid::FileName)
                widths.append(header->sectionSize(column));
        }
        EXPECT_EQ(widths, fixedWidths.value_or(widths)) << "only the file name's width changes";
        fixedWidths = widths;
        EXPECT_EQ(total, w.sgMedia->viewport()->width());
        EXPECT_GT(w.sgMedia->columnWidth(MediaGrid::FileName), 200);
    }
}

struct StartRuleCase {
    const char* label;
    QStringList fileNames; // column 0 of each data row
    bool startEnabled;
};

void PrintTo(const StartRuleCase& rule, std::ostream* out)
{
    *out << rule.label;
}

class StartRule : public ::testing::TestWithParam<StartRuleCase> { };

TEST_P(StartRule, FollowsTheListAsItChanges)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    const StartRuleCase& rule = GetParam();
    // Starts from a state where Start was enabled and then cleared, so the case's list is judged
    // from a disabled button.
    listRows::listNames(*w.sgMedia, {"/media/first.avi"});
    ASSERT_TRUE(w.btnStart->isEnabled());
    w.sgMedia->clearList();
    ASSERT_FALSE(w.btnStart->isEnabled());
    listRows::listNames(*w.sgMedia, rule.fileNames);
    EXPECT_EQ(w.btnStart->isEnabled(), rule.startEnabled);
}

// A single row with an empty name is the placeholder; with two rows Start is enabled even though
// both names are empty, since the rule counts rows instead of reading them.
INSTANTIATE_TEST_SUITE_P(Cases, StartRule,
    ::testing::Values(StartRuleCase{"placeholder", {""}, false},
        StartRuleCase{"one_file", {"/media/a.avi"}, true},
        StartRuleCase{"two_rows_cells_not_looked_at", {"", ""}, true},
        StartRuleCase{"three_files", {"/a", "/b", "/c"}, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MainWindow, DuringARunOnlyStopAndPauseTakeInput)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    QTemporaryDir sources;
    QTemporaryDir targets;
    const QString clip = sources.filePath("long.mov");
    ASSERT_TRUE(fixtures::makeLongVideo(clip, 60));
    runs::chooseFormat(w.window, "AVI (MPEG-4, MJPEG)");
    w.edTarget->setText(targets.path());
    runs::addFiles(harness, {clip});
    // click() is used instead of startAndWait so the states can be checked while the run is still
    // going.
    w.btnStart->click();
    // isConverting is already true right after the click, so the run begins within the click
    // handler.
    ASSERT_TRUE(w.window.isConverting());
    const QList<QWidget*> groups = {w.gbSettings, w.gbMedia, w.gbPreview};
    EXPECT_FALSE(w.btnStart->isEnabled());
    EXPECT_TRUE(w.btnStop->isEnabled());
    EXPECT_TRUE(w.btnPause->isEnabled());
    EXPECT_FALSE(w.edSimultaneous->isEnabled());
    EXPECT_TRUE(w.pnlProgress->isEnabled());
    for (QWidget* group : groups)
        EXPECT_FALSE(group->isEnabled()) << group->objectName().toStdString();
    EXPECT_FALSE(w.btnAdd->isEnabled());
    EXPECT_FALSE(w.cbFormat->isEnabled());
    listRows::listNames(*w.sgMedia, {"/media/changed.avi"});
    EXPECT_FALSE(w.btnStart->isEnabled()) << "changes of the list during a run do not enable Start";

    w.btnStop->click();
    // Waits for the stopped run to end; Start, Pause and the job-count box come back only then.
    ASSERT_TRUE(waitUntil([&] { return !w.window.isConverting(); }, 120000));
    EXPECT_TRUE(w.btnStart->isEnabled()) << "the stopped file stays listed";
    EXPECT_FALSE(w.btnStop->isEnabled());
    EXPECT_FALSE(w.btnPause->isEnabled());
    EXPECT_TRUE(w.edSimultaneous->isEnabled());
    for (QWidget* group : groups)
        EXPECT_TRUE(group->isEnabled()) << group->objectName().toStdString();
    // Clearing the list afterwards turns Start off again, showing that the list rule is back in
    // force.
    w.sgMedia->clearList();
    EXPECT_FALSE(w.btnStart->isEnabled());
}

TEST(MainWindow, AboutShowsModallyAndClosesWithOk)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    EXPECT_EQ(w.window.findChild<AboutDialog*>(), nullptr) << "made when first asked for";
    AboutDialog* about = nullptr;
    // The dialog runs modally, so btnAbout->click() does not return until it closes; the checks
    // run from this timer inside that modal loop, and any other modal window is closed so the test
    // cannot hang.
    QTimer::singleShot(50, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        about = qobject_cast<AboutDialog*>(modal);
        if (!about) {
            if (modal)
                modal->close();
            return;
        }
        EXPECT_TRUE(about->isVisible());
        EXPECT_EQ(about->windowTitle(), "About");
        // As large as its contents need, and not resizable.
        EXPECT_EQ(about->minimumSize(), about->size());
        EXPECT_EQ(about->maximumSize(), about->size());
        const auto& logo = control<QLabel>(*about, "ProgramIcon");
        // The logo keeps its pixmap at 333 by 66 and is centred to within a pixel.
        EXPECT_EQ(logo.pixmap().size(), QSize(333, 66));
        EXPECT_GE(logo.width(), 333);
        EXPECT_NEAR(logo.geometry().center().x(), about->rect().center().x(), 1);
        EXPECT_EQ(control<QLabel>(*about, "lblVersion").text(), "Version: 0.9");
        EXPECT_EQ(control<QLabel>(*about, "lblFFMPEG").text(),
            "This software uses libraries from the FFmpeg project under the LGPLv3");
        // OK at the foot, in the middle, below the texts.
        const auto& ok = control<QPushButton>(*about, "btnOk");
        EXPECT_GE(ok.width(), 96);
        EXPECT_GE(ok.height(), 27);
        EXPECT_NEAR(ok.geometry().center().x(), about->rect().center().x(), 1);
        EXPECT_GT(ok.y(), control<QLabel>(*about, "lblFFMPEG").geometry().bottom());
        // Pressing OK ends the modal loop, which lets btnAbout->click() return.
        control<QPushButton>(*about, "btnOk").click();
    });
    w.btnAbout->click();
    ASSERT_NE(about, nullptr) << "About did not show as the modal window";
    EXPECT_FALSE(about->isVisible());
    // Showing About does not change the status line.
    EXPECT_EQ(w.lblNow->text(), "Not started.");
}

TEST(GuardedHandler, ShowsTheEscapedErrorAndGoesOn)
{
    RecordingDialogs dialogs;
    bool after = false;
    // runGuarded catches what the handler throws: a std::exception gives its what() text, any
    // other value gives an empty text, and a normal handler runs as usual; nullptr is passed as
    // the parent.
    runGuarded(dialogs, nullptr, [] { throw std::runtime_error("Invalid value 'X'"); });
    runGuarded(dialogs, nullptr, [] { throw 42; });
    runGuarded(dialogs, nullptr, [&] { after = true; });
    ASSERT_EQ(dialogs.messages.size(), 2);
    // Both throws are recorded as messages; only the first is checked for its kind.
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_EQ(dialogs.messages[0].text, "Invalid value 'X'");
    EXPECT_EQ(dialogs.messages[1].text, "") << "a thrown value that is no error has no text";
    EXPECT_TRUE(after);
}

} // namespace
