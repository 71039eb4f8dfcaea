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
    EXPECT_FALSE(w.btnStart->isEnabled()) << "only the placeholder row is listed";
    EXPECT_EQ(w.prgCur->value(), 0);
    EXPECT_EQ(w.prgFul->value(), 0);
    EXPECT_GT(w.cbFormat->count(), 10);
    EXPECT_EQ(w.cbFormat->currentIndex(), 0);
    EXPECT_FALSE(w.imgAudio->isVisibleTo(&w.window));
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
        auto* control = harness.window().findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
            << name.toStdString();
    }
    EXPECT_NE(harness.window().findChild<QTimer*>("tmPreview"), nullptr);
}

TEST(MainWindow, RegionsKeepTheirSizesAndMargins)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    for (const QSize size : {QSize(792, 566), QSize(1200, 800)}) {
        w.window.resize(size);
        EXPECT_EQ(w.gbMedia->geometry(), QRect(3, 3, size.width() - 6, 195));
        EXPECT_EQ(
            w.pnlProgress->geometry(), QRect(3, size.height() - 3 - 99, size.width() - 6, 99));
        const QRect settings = w.gbSettings->geometry();
        EXPECT_EQ(settings.width(), 516);
        EXPECT_EQ(settings.right(), size.width() - 4);
        EXPECT_EQ(settings.top(), 3 + 195 + 6);
        EXPECT_EQ(settings.bottom(), w.pnlProgress->y() - 7);
        const QRect preview = w.gbPreview->geometry();
        EXPECT_EQ(preview.left(), 3);
        EXPECT_EQ(preview.right(), settings.left() - 7);
        EXPECT_EQ(preview.height(), settings.height());
    }
    w.window.resize(792, 566);
    EXPECT_EQ(w.gbSettings->size(), QSize(516, 254));
    EXPECT_EQ(w.btnStart->size(), QSize(137, 35));
    EXPECT_EQ(w.btnAdd->size(), QSize(130, 31));
    EXPECT_EQ(w.btnStart->geometry().right(), w.btnStop->geometry().right());
}

TEST(MainWindow, ResizingChangesOnlyTheFileNameColumn)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    EXPECT_EQ(w.sgMedia->columnWidth(0), w.sgMedia->clientWidth() - 264)
        << "from the first show on";
    w.sgMedia->setColumnWidth(2, 77); // as if the user had dragged a border
    for (const int width : {792, 1300, 900}) {
        w.window.resize(width, 600);
        EXPECT_EQ(w.sgMedia->columnWidth(1), 90);
        EXPECT_EQ(w.sgMedia->columnWidth(2), 30);
        EXPECT_EQ(w.sgMedia->columnWidth(3), 30);
        EXPECT_EQ(w.sgMedia->columnWidth(4), 110);
        EXPECT_EQ(w.sgMedia->columnWidth(0), w.sgMedia->clientWidth() - 264);
        EXPECT_GT(w.sgMedia->columnWidth(0), 200);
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
    listRows::listNames(*w.sgMedia, {"/media/first.avi"});
    ASSERT_TRUE(w.btnStart->isEnabled());
    w.sgMedia->clearList();
    ASSERT_FALSE(w.btnStart->isEnabled());
    listRows::listNames(*w.sgMedia, rule.fileNames);
    EXPECT_EQ(w.btnStart->isEnabled(), rule.startEnabled);
}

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
    w.btnStart->click();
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
    ASSERT_TRUE(waitUntil([&] { return !w.window.isConverting(); }, 120000));
    EXPECT_TRUE(w.btnStart->isEnabled()) << "the stopped file stays listed";
    EXPECT_FALSE(w.btnStop->isEnabled());
    EXPECT_FALSE(w.btnPause->isEnabled());
    EXPECT_TRUE(w.edSimultaneous->isEnabled());
    for (QWidget* group : groups)
        EXPECT_TRUE(group->isEnabled()) << group->objectName().toStdString();
    w.sgMedia->clearList();
    EXPECT_FALSE(w.btnStart->isEnabled());
}

TEST(MainWindow, AboutShowsModallyAndClosesWithOk)
{
    MainWindowHarness harness;
    MainWindowControls w(harness.window());
    EXPECT_EQ(w.window.findChild<AboutDialog*>(), nullptr) << "made when first asked for";
    AboutDialog* about = nullptr;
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
        EXPECT_EQ(about->size(), QSize(447, 198));
        EXPECT_EQ(control<QLabel>(*about, "ProgramIcon").pixmap().size(), QSize(333, 66));
        EXPECT_EQ(control<QLabel>(*about, "lblVersion").text(), "Version: 0.9");
        EXPECT_EQ(control<QLabel>(*about, "lblFFMPEG").text(),
            "This software uses libraries from the FFmpeg project under the LGPLv3");
        EXPECT_EQ(control<QPushButton>(*about, "btnOk").size(), QSize(96, 27));
        control<QPushButton>(*about, "btnOk").click();
    });
    w.btnAbout->click();
    ASSERT_NE(about, nullptr) << "About did not show as the modal window";
    EXPECT_FALSE(about->isVisible());
    EXPECT_EQ(w.lblNow->text(), "Not started.");
}

TEST(GuardedHandler, ShowsTheEscapedErrorAndGoesOn)
{
    RecordingDialogs dialogs;
    bool after = false;
    runGuarded(dialogs, nullptr, [] { throw std::runtime_error("Invalid value 'X'"); });
    runGuarded(dialogs, nullptr, [] { throw 42; });
    runGuarded(dialogs, nullptr, [&] { after = true; });
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_EQ(dialogs.messages[0].text, "Invalid value 'X'");
    EXPECT_EQ(dialogs.messages[1].text, "") << "a thrown value that is no error has no text";
    EXPECT_TRUE(after);
}

} // namespace
