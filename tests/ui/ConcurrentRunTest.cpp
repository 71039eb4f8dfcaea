// Runs with several encoders at once, pause and time left, through the window with the real
// encoder.
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString successText = "Conversion has been completed successfully.";
const QString interruptedText
    = "Conversion has been interrupted.\n\rThe target file(s) may be unplayable.";

class ConcurrentRun : public ::testing::Test {
protected:
    // Every test converts to the AVI format chosen here and writes into the private targets
    // folder, which is what encoders() looks for in command lines.
    void SetUp() override
    {
        runs::chooseFormat(window(), "AVI (MPEG-4, MJPEG)");
        controls().edTarget->setText(targets.path());
    }

    MainWindow& window() { return harness.window(); }

    MainWindowControls controls() { return MainWindowControls(window()); }

    QString longClip(const QString& name)
    {
        const QString path = sources.filePath(name);
        EXPECT_TRUE(fixtures::makeLongVideo(path, 60));
        return path;
    }

    QString clip(const QString& name)
    {
        const QString path = sources.filePath(name);
        EXPECT_TRUE(fixtures::makeVideo(path, 1));
        return path;
    }

    // The encoders of this test: every process whose command line names the target folder.
    QList<qint64> encoders() { return runs::processIdsMentioning(targets.path()); }

    MainWindowHarness harness;
    QTemporaryDir sources;
    QTemporaryDir targets;
};

TEST_F(ConcurrentRun, TwoAtOnceShowTimeLeftAndStopEndsBoth)
{
    // The spin box's maximum is taken as the count of jobs the machine allows at once, so with a
    // maximum of 1 two encoders can never run together.
    if (controls().edSimultaneous->maximum() < 2)
        GTEST_SKIP() << "this machine has one core";
    const QStringList files{longClip("first.mov"), longClip("second.mov"), clip("third.mov")};
    runs::addFiles(harness, files);
    controls().edSimultaneous->setValue(2);

    // Matches the overall bar's text once it carries an estimate, for example "42% - 1 min 5 s
    // left"; a bare "42%" does not match.
    static const QRegularExpression timeLeft(
        QStringLiteral("^[0-9]+% - ([0-9]+ (h|min|s) ?)+ left$"));
    int mostEncoders = 0;
    QString timeLeftSeen;
    bool stopped = false;
    QTimer watch;
    // Polled every 20 ms while the run goes on: records the highest count of encoders seen at once
    // and the first time-left text, then presses Stop once, only after both have been seen, so the
    // interruption hits two running jobs.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        mostEncoders = std::max(mostEncoders, int(encoders().size()));
        if (timeLeftSeen.isEmpty() && timeLeft.match(controls().prgFul->text()).hasMatch())
            timeLeftSeen = controls().prgFul->text();
        if (!stopped && !timeLeftSeen.isEmpty() && encoders().size() == 2) {
            stopped = true;
            controls().btnStop->click();
        }
    });
    watch.start(20);
    ASSERT_TRUE(runs::startAndWait(window()));
    watch.stop();

    EXPECT_FALSE(timeLeftSeen.isEmpty()) << "the overall bar showed the time left";
    EXPECT_TRUE(stopped);
    EXPECT_EQ(mostEncoders, 2);
    ASSERT_EQ(harness.dialogs.messages.size(), 1);
    // Stop ends the running jobs yet the run carries on to third.mov, so the single report joins
    // the success text with the interruption text.
    EXPECT_EQ(harness.dialogs.messages[0].text, successText + interruptedText);
    EXPECT_EQ(controls().lblNow->text(), "Interrupted.");
    EXPECT_TRUE(runs::listedFiles(window()).isEmpty()) << "stopped files count as converted";
    for (const QString name : {"first.avi", "second.avi", "third.avi"})
        EXPECT_TRUE(QFileInfo(targets.filePath(name)).size() > 0) << name.toStdString();
    // After the run the overall bar is back to a plain percentage with no estimate.
    EXPECT_EQ(controls().prgFul->text(), "0%") << "the time left goes with the run";
    EXPECT_TRUE(encoders().isEmpty());
}

TEST_F(ConcurrentRun, PauseSuspendsTheEncoderAndStopWhilePausedEndsIt)
{
    runs::addFiles(harness, {longClip("long.mov"), clip("next.mov")});
    EXPECT_FALSE(controls().btnPause->isEnabled()) << "Pause belongs to a run";

    qint64 encoder = 0;
    bool sawPaused = false;
    bool sawResumed = false;
    QTimer watch;
    // The first tick that finds long.mov under way takes the first encoder's process id and
    // presses Pause, then returns so the process state is read on a later tick.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (encoder == 0 && controls().prgCur->value() > 0
            && controls().lblNow->text().endsWith("long.mov")) {
            encoder = encoders().value(0);
            controls().btnPause->click();
            return;
        }
        if (encoder == 0)
            return;
        // 'T' is the stopped state; the status and button texts are read then, and Resume, Pause
        // and Stop are pressed in one tick so Stop meets an encoder that is suspended again.
        if (!sawPaused && runs::processState(encoder) == 'T') {
            sawPaused
                = controls().lblNow->text() == "Paused." && controls().btnPause->text() == "Resume";
            controls().btnPause->click(); // Resume
            sawResumed = controls().lblNow->text().endsWith("long.mov")
                && controls().btnPause->text() == "Pause";
            controls().btnPause->click(); // and pause again, then Stop while paused
            controls().btnStop->click();
        }
    });
    watch.start(20);
    ASSERT_TRUE(runs::startAndWait(window()));
    watch.stop();

    EXPECT_NE(encoder, 0);
    EXPECT_TRUE(sawPaused) << "status \"Paused.\" and a Resume button while the encoder is stopped";
    EXPECT_TRUE(sawResumed);
    ASSERT_EQ(harness.dialogs.messages.size(), 1);
    EXPECT_EQ(harness.dialogs.messages[0].text, successText + interruptedText);
    // next.mov is still converted, showing that Stop ended only the current job.
    EXPECT_TRUE(QFileInfo(targets.filePath("next.avi")).size() > 0) << "the run went on after Stop";
    EXPECT_FALSE(controls().btnPause->isEnabled());
    EXPECT_EQ(controls().btnPause->text(), "Pause");
    EXPECT_TRUE(encoders().isEmpty());
}

} // namespace
