/*
 * Drives whole conversion runs through the main window with the real encoder, from adding short
 * generated clips to the report dialog that ends each run. The ConversionRun fixture picks the AVI
 * format and makes the clips. Its start() needs an enabled Start and waits until the run is over,
 * and its expectReport() requires exactly one recorded message. The tests cover success, failed,
 * vanished and stopped files, odd names and targets, and the three ways a run can end early: Stop,
 * closing the window and an outside end request. Each test then checks the listed files, the
 * target folder, the encoder log or the encoder processes left.
 */
#include "support/EventLoop.h"
#include "support/MediaFixtures.h"
#include "support/MediaListRows.h"
#include "support/RunFixtures.h"

#include "platform/InterruptSignals.h"
#include "ui/MediaGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace {

const QString successText = "Conversion has been completed successfully.";
const QString interruptedText
    = "Conversion has been interrupted.\n\rThe target file(s) may be unplayable.";
const QString failureText
    = "Errors occured during conversion.\n\rPossibly unsupported format or incorrect conversion "
      "settings.\n\rThe failed files are left in list.\n\rSee PelloraMediaConverter.log file in "
      "target folder for details.";

// A main window set to a fast format, with short clips made for it.
class ConversionRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        runs::chooseFormat(window(), "AVI (MPEG-4, MJPEG)");
        // The format chosen brings its own extension, and the tests below look for .avi targets.
        ASSERT_EQ(controls().cbExt->currentText(), "avi");
    }

    MainWindow& window() { return harness.window(); }

    MainWindowControls controls() { return MainWindowControls(window()); }

    QString clip(const QString& name, double seconds = 1)
    {
        const QString path = sources.filePath(name);
        EXPECT_TRUE(fixtures::makeVideo(path, seconds)) << name.toStdString();
        return path;
    }

    // Presses Start; returns when the run has ended and its report was shown.
    void start()
    {
        ASSERT_TRUE(controls().btnStart->isEnabled());
        ASSERT_TRUE(runs::startAndWait(window()));
    }

    void expectReport(const QString& caption, const QString& text, MessageIcon icon)
    {
        ASSERT_EQ(harness.dialogs.messages.size(), 1);
        EXPECT_EQ(harness.dialogs.messages[0].caption, caption);
        EXPECT_EQ(harness.dialogs.messages[0].text, text);
        EXPECT_EQ(harness.dialogs.messages[0].icon, icon);
    }

    // After any run the three groups take input again, Stop is off and both bars are back at 0,
    // whatever the run ended with.
    void expectIdleWithBarsReset()
    {
        EXPECT_TRUE(controls().gbMedia->isEnabled());
        EXPECT_TRUE(controls().gbSettings->isEnabled());
        EXPECT_TRUE(controls().gbPreview->isEnabled());
        EXPECT_FALSE(controls().btnStop->isEnabled());
        EXPECT_EQ(controls().prgCur->value(), 0);
        EXPECT_EQ(controls().prgFul->value(), 0);
    }

    MainWindowHarness harness;
    QTemporaryDir sources;
    QTemporaryDir targets;
};

TEST_F(ConversionRun, ConvertsEveryFileIntoADeepNewFolderAndEmptiesTheList)
{
    const QStringList files{clip("one.mov"), clip("two.mp4"), clip("three.mkv")};
    runs::addFiles(harness, files);
    ASSERT_EQ(runs::listedFiles(window()), files);
    // The folder is three levels below the temporary one, and the text typed for it ends with
    // doubled separators.
    const QString folder = targets.filePath("deep/new/folder");
    // A file left from an earlier run is replaced.
    QDir().mkpath(folder);
    ASSERT_TRUE(fixtures::writeFile(folder + "/two.avi", "old junk"));
    controls().edTarget->setText(folder + "//");

    start();

    expectReport("Congratulations!!!", successText, MessageIcon::Information);
    EXPECT_EQ(controls().lblNow->text(), "Completed successfully.");
    EXPECT_TRUE(runs::listedFiles(window()).isEmpty());
    EXPECT_EQ(controls().sgMedia->lastRow(), 1) << "the placeholder row is left";
    for (const char* name : {"one.avi", "two.avi", "three.avi"})
        EXPECT_EQ(runs::streamKinds(folder + "/" + name), QStringList({"video", "audio"})) << name;
    const QString log = runs::logText(folder + "/PelloraMediaConverter.log");
    // The log gathers the encoder output of all three jobs, so the marker that opens each input
    // report is counted once per job.
    EXPECT_EQ(log.count("Input #0"), 3) << "every job's encoder text, one file";
    // Each of the three jobs names a hidden temporary file with this prefix inside the target
    // folder.
    EXPECT_EQ(log.count(folder + "/.pellora-"), 3) << "the encoders write inside the folder";
    EXPECT_FALSE(log.contains(folder + "//")) << "the separators typed after it are trimmed";
    EXPECT_FALSE(log.contains(QChar(0xFEFF))) << "the byte-order mark is written once";
    expectIdleWithBarsReset();
    // Lets queued updates run before Start is checked, so the check sees the list as the run left
    // it.
    runEventLoopFor(30);
    EXPECT_FALSE(controls().btnStart->isEnabled()) << "nothing is left to convert";
}

TEST_F(ConversionRun, FailedAndVanishedFilesStayInTheList)
{
    const QStringList files{clip("a.mov"), clip("b.mov"), clip("c.mov"), clip("d.mov")};
    runs::addFiles(harness, files);
    // Both files are changed after they were listed, so the list still holds them when Start is
    // pressed.
    ASSERT_TRUE(fixtures::writeFile(files[1], "no longer media")); // fails to convert
    QFile::remove(files[2]);                                       // vanished: skipped
    controls().edTarget->setText(targets.path());

    start();

    expectReport("Warning!!!", failureText, MessageIcon::Warning);
    EXPECT_EQ(controls().lblNow->text(), "Finished with errors.");
    // Failed and skipped files stay in the list in their order; the two that converted leave it.
    EXPECT_EQ(runs::listedFiles(window()), QStringList({files[1], files[2]}));
    EXPECT_TRUE(QFileInfo::exists(targets.filePath("a.avi")));
    EXPECT_TRUE(QFileInfo::exists(targets.filePath("d.avi")));
    EXPECT_FALSE(QFileInfo::exists(targets.filePath("c.avi")));
    expectIdleWithBarsReset();
}

TEST_F(ConversionRun, VanishedFileAloneIsNoError)
{
    const QStringList files{clip("gone.mov"), clip("kept.mov")};
    runs::addFiles(harness, files);
    QFile::remove(files[0]);
    controls().edTarget->setText(targets.path());
    start();
    // A skipped file on its own does not turn the report into a warning, yet it stays listed.
    expectReport("Congratulations!!!", successText, MessageIcon::Information);
    EXPECT_EQ(runs::listedFiles(window()), QStringList({files[0]}));
}

TEST_F(ConversionRun, StopEndsTheCurrentFileAndTheRunGoesOn)
{
    // A first file long enough to be stopped in the middle, while the bars move.
    const QString longFile = sources.filePath("long.mov");
    ASSERT_TRUE(fixtures::makeLongVideo(longFile, 60));
    const QStringList files{longFile, clip("second.mov"), clip("third.mov")};
    runs::addFiles(harness, files);
    controls().edTarget->setText(targets.path());

    int currentBarSeen = 0;
    int overallBarSeen = 0;
    QTimer pressStop;
    QObject::connect(&pressStop, &QTimer::timeout, [&] {
        currentBarSeen = std::max(currentBarSeen, controls().prgCur->value());
        overallBarSeen = std::max(overallBarSeen, controls().prgFul->value());
        // Stop is pressed once, after the current bar has moved for long.mov; stopRequested keeps
        // later ticks from pressing it again.
        if (currentBarSeen > 0 && controls().lblNow->text().endsWith("long.mov")
            && !window().runState().stopRequested)
            controls().btnStop->click();
    });
    pressStop.start(20);
    start();

    expectReport("Warning!!!", successText + interruptedText, MessageIcon::Warning);
    EXPECT_EQ(controls().lblNow->text(), "Interrupted.");
    EXPECT_GT(currentBarSeen, 0);
    EXPECT_GT(overallBarSeen, 0);
    EXPECT_TRUE(runs::listedFiles(window()).isEmpty()) << "the stopped file counts as converted";
    EXPECT_EQ(runs::streamKinds(targets.filePath("second.avi")), QStringList({"video", "audio"}));
    EXPECT_EQ(runs::streamKinds(targets.filePath("third.avi")), QStringList({"video", "audio"}));
    // 15 is SIGTERM's number, so this text in the log ties the early end of the long job to the
    // signal sent on Stop.
    EXPECT_TRUE(runs::logText(targets.filePath("PelloraMediaConverter.log")).contains("signal 15"))
        << "the encoder was asked to end, and ended";
    expectIdleWithBarsReset();
}

// A recording of a day and more: its length travels as seconds, so the bars follow the
// encoder's reports as for any other file.
TEST_F(ConversionRun, AFileOfTwentyFiveHoursMovesTheBars)
{
    const QString recording = sources.filePath("day and an hour.mkv");
    ASSERT_TRUE(fixtures::makeHourlyFrames(recording, 25));
    runs::addFiles(harness, {recording});
    // The duration cell counts hours past 24 instead of wrapping into days.
    ASSERT_EQ(listRows::cellText(*controls().sgMedia, MediaGrid::Duration, 1), "25:00:00");
    controls().edTarget->setText(targets.path());
    QList<int> currentBar;
    QList<int> overallBar;
    // Every value the bars take during the run is recorded, since both are reset to 0 before
    // start() returns.
    QObject::connect(
        controls().prgCur, &QProgressBar::valueChanged, [&](int value) { currentBar << value; });
    QObject::connect(
        controls().prgFul, &QProgressBar::valueChanged, [&](int value) { overallBar << value; });

    start();

    expectReport("Congratulations!!!", successText, MessageIcon::Information);
    // The generated recording has no audio, so only a video stream is expected.
    EXPECT_EQ(runs::streamKinds(targets.filePath("day and an hour.avi")), QStringList{"video"});
    ASSERT_FALSE(currentBar.isEmpty()) << "the bars never moved";
    // The encoder's first report is an hour in: 4 % of the file and of the run.
    EXPECT_GT(*std::max_element(currentBar.cbegin(), currentBar.cend()), 0);
    ASSERT_FALSE(overallBar.isEmpty());
    EXPECT_GT(*std::max_element(overallBar.cbegin(), overallBar.cend()), 0);
    expectIdleWithBarsReset();
}

TEST_F(ConversionRun, EmptyExtensionLeavesABarePoint)
{
    runs::addFiles(harness, {clip("movie.mov")});
    // The extension box is editable; clearing it leaves the name with its point and nothing after
    // it.
    controls().cbExt->setEditText("");
    controls().edTarget->setText(targets.path());
    start();
    EXPECT_TRUE(QFileInfo::exists(targets.filePath("movie."))) << "written as a bare point";
}

TEST_F(ConversionRun, AwkwardSourceNamesReachTheEncoderWhole)
{
    // The name starts with a dash and holds quotes, a command substitution, backticks and letters
    // outside ASCII.
    const QString name = QString::fromUtf8("-leading \"quoted\" $(touch pwned) `x` ünï.mov");
    runs::addFiles(harness, {clip(name)});
    controls().edTarget->setText(targets.path());
    start();
    expectReport("Congratulations!!!", successText, MessageIcon::Information);
    EXPECT_EQ(runs::streamKinds(targets.filePath(
                  QString::fromUtf8("-leading \"quoted\" $(touch pwned) `x` ünï.avi"))),
        QStringList({"video", "audio"}));
    // No file named pwned in the working folder means the name was never read by a shell.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("pwned")));
}

TEST_F(ConversionRun, NoTargetFolderStartsNoJob)
{
    const QString file = clip("movie.mov");
    runs::addFiles(harness, {file});
    // Both an empty text and one made only of separators count as no folder, since trimming the
    // separators from "//\\" leaves nothing. Messages are cleared on each pass so each check sees
    // exactly one warning.
    for (const QString& folderText : {QString(""), QString("//\\")}) {
        harness.dialogs.messages.clear();
        controls().edTarget->setText(folderText);
        start();
        ASSERT_EQ(harness.dialogs.messages.size(), 1);
        EXPECT_EQ(harness.dialogs.messages[0].caption, "Warning");
        EXPECT_TRUE(harness.dialogs.messages[0].text.startsWith("No target folder is set."));
        EXPECT_EQ(runs::listedFiles(window()), QStringList({file}));
        expectIdleWithBarsReset();
    }
}

TEST_F(ConversionRun, ATargetThatIsItsSourceIsNeverTouched)
{
    const QString source = clip("self.avi");
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    runs::addFiles(harness, {source});
    // The target is the clip's own folder and the extension does not change, so the output path
    // would be the source itself; the job fails and the source bytes stay as they were.
    controls().edTarget->setText(sources.path() + "/");
    start();
    expectReport("Warning!!!", failureText, MessageIcon::Warning);
    EXPECT_EQ(runs::listedFiles(window()), QStringList({source}));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
}

TEST_F(ConversionRun, AFolderThatCannotBeMadeFailsEveryJob)
{
    const QStringList files{clip("a.mov"), clip("b.mov")};
    runs::addFiles(harness, files);
    const QString blocker = targets.filePath("plain-file");
    ASSERT_TRUE(fixtures::writeFile(blocker, "x"));
    // The path runs through a plain file, so the target folder cannot be made and both jobs fail.
    controls().edTarget->setText(blocker + "/sub");
    start();
    expectReport("Warning!!!", failureText, MessageIcon::Warning);
    EXPECT_EQ(runs::listedFiles(window()), files);
    expectIdleWithBarsReset();
}

TEST_F(ConversionRun, ClosingTheWindowDuringARunEndsTheEncoderFirst)
{
    const QString longFile = sources.filePath("long.mov");
    ASSERT_TRUE(fixtures::makeLongVideo(longFile, 60));
    runs::addFiles(harness, {longFile, clip("next.mov")});
    controls().edTarget->setText(targets.path());
    // The window is closed half a second into the run, while long.mov is still converting; the
    // harness's default answer to the confirmation lets the close go ahead.
    QTimer::singleShot(500, [&] { window().close(); });
    start();
    EXPECT_EQ(harness.dialogs.confirmations, 1);
    EXPECT_TRUE(harness.dialogs.messages.isEmpty()) << "no report when the window closes";
    EXPECT_FALSE(QFileInfo::exists(targets.filePath("next.avi"))) << "no further job started";
    // Counted right after the run ends, before any further events, so the encoder has already been
    // ended by then.
    EXPECT_EQ(runs::processesMentioning(targets.path()), 0) << "no encoder outlives the window";
    runEventLoopFor(50);
    EXPECT_FALSE(window().isVisible());
}

// The session ending (SIGTERM) is wired to the window as the program wires it.
TEST_F(ConversionRun, AnEndAskedForFromOutsideStopsTheRunWithoutAsking)
{
    const QString longFile = sources.filePath("long.mov");
    ASSERT_TRUE(fixtures::makeLongVideo(longFile, 60));
    runs::addFiles(harness, {longFile, clip("next.mov")});
    controls().edTarget->setText(targets.path());
    // Raising SIGTERM in this process then reaches endOnRequest, which ends the run without a
    // confirmation.
    InterruptSignals endRequests({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(
        &endRequests, &InterruptSignals::received, &window(), &MainWindow::endOnRequest);
    QTimer::singleShot(500, [] { std::raise(SIGTERM); });
    start();
    EXPECT_EQ(harness.dialogs.confirmations, 0);
    EXPECT_TRUE(harness.dialogs.messages.isEmpty()) << "no report when the program ends";
    EXPECT_EQ(runs::processesMentioning(targets.path()), 0) << "no encoder outlives the program";
    // Hidden files are listed too, because the part-written targets carry a leading point.
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden).filter(".pellora-"),
        QStringList())
        << "no part-written file is left";
    EXPECT_FALSE(window().isVisible());
}

TEST_F(ConversionRun, ClosingCanBeCancelled)
{
    const QString longFile = sources.filePath("long.mov");
    ASSERT_TRUE(fixtures::makeLongVideo(longFile, 6));
    runs::addFiles(harness, {longFile});
    controls().edTarget->setText(targets.path());
    // Refusing the confirmation lets the run go on to its normal end and report.
    harness.dialogs.confirmAnswer = false;
    QTimer::singleShot(300, [&] { window().close(); });
    start();
    EXPECT_EQ(harness.dialogs.confirmations, 1);
    expectReport("Congratulations!!!", successText, MessageIcon::Information);
    EXPECT_TRUE(window().isVisible());
}

} // namespace
