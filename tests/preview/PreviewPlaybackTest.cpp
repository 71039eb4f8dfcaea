// The preview player on the real libmpv (software renderer, offscreen windows), with media
// made by the real ffmpeg. This machine has no sound device, so sound goes to the null
// output, as it does on any machine without one.
#include "support/EventLoop.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/MediaListRows.h"
#include "support/QtPrinters.h"
#include "support/WaitUntil.h"

#include "ui/MediaGrid.h"
#include "ui/TrackBarMouse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

class PreviewTest : public ::testing::Test {
public:
    static QString path(const QString& name) { return media->filePath(name); }

protected:
    static void SetUpTestSuite()
    {
        media = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(media->isValid());
        ASSERT_TRUE(fixtures::makeVideo(path("clip.mp4"), 3));
        ASSERT_TRUE(fixtures::makeVideo(path("other.mp4"), 3));
        ASSERT_TRUE(fixtures::makeVideo(path("short.mp4"), 1));
        ASSERT_TRUE(fixtures::makeAudio(path("tone.wav"), 2));
        // 957 frames at 10 a second: exactly 95.7 seconds.
        ASSERT_TRUE(fixtures::runFfmpeg(
            {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=95.7", path("long.mkv")}));
    }
    static void TearDownTestSuite() { media.reset(); }

    // Lists the files in the grid, one row each from row 1 on.
    void list(const QStringList& files) { listRows::listNames(*controls().sgMedia, files); }

    // A real double-click on the row's first cell, as the user gives it.
    void doubleClickRow(int row)
    {
        MediaGrid& grid = *controls().sgMedia;
        const QPoint cell = grid.visualRect(grid.model()->index(row - 1, 0)).center();
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
    }

    // Opens the file of the row and waits until it stands cued with its first frame.
    void openRow(int row, bool expectVideo = true)
    {
        doubleClickRow(row);
        ASSERT_TRUE(waitUntil([&] {
            const Playback* player = controls().preview->player();
            return controls().sbPlay->isEnabled() && player
                && (!expectVideo || player->hasVideoFrame());
        })) << "the preview did not open";
    }

    double positionSeconds() const
    {
        PlaybackTime position = -1;
        const Playback* player = harness->controls().preview->player();
        if (!player || !player->currentPosition(position))
            return -1;
        return static_cast<double>(position) / playbackUnitsPerSecond;
    }

    QImage panelPicture() { return controls().pnlPreview->grab().toImage(); }

    // Play, Pause and Stop enabled as given.
    void expectButtons(bool play, bool pause, bool stop)
    {
        EXPECT_EQ(controls().sbPlay->isEnabled(), play);
        EXPECT_EQ(controls().sbPause->isEnabled(), pause);
        EXPECT_EQ(controls().sbStop->isEnabled(), stop);
    }

    void expectClosed()
    {
        EXPECT_TRUE(controls().preview->fileName().isEmpty());
        EXPECT_EQ(controls().preview->player(), nullptr);
        EXPECT_TRUE(controls().lblPreview1->isVisible());
        EXPECT_FALSE(controls().imgAudio->isVisible());
        EXPECT_FALSE(controls().tbPreview->isEnabled());
        expectButtons(false, false, false);
    }

    MainWindow& window() { return harness->window(); }

    MainWindowControls controls() { return MainWindowControls(window()); }
    RecordingDialogs& dialogs() { return harness->dialogs; }

    static std::unique_ptr<QTemporaryDir> media;
    std::unique_ptr<MainWindowHarness> harness = std::make_unique<MainWindowHarness>();
};

std::unique_ptr<QTemporaryDir> PreviewTest::media;

// The rectangle of the pixels that are not black.
QRect pictureBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 24)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

TEST_F(PreviewTest, OpensCuedAtTheFirstFrameLetterBoxedInThePanel)
{
    list({path("clip.mp4")});
    openRow(1);
    EXPECT_EQ(controls().preview->fileName(), path("clip.mp4"));
    expectButtons(true, false, false);
    EXPECT_TRUE(controls().tbPreview->isEnabled());
    EXPECT_FALSE(controls().lblPreview1->isVisible());
    EXPECT_FALSE(controls().imgAudio->isVisible());
    EXPECT_EQ(controls().preview->player()->state(), PlaybackState::Stopped);
    EXPECT_EQ(positionSeconds(), 0.0);

    const QImage picture = panelPicture();
    const QRect bounds = pictureBounds(picture);
    ASSERT_FALSE(bounds.isEmpty()) << "nothing was drawn";
    // The 4:3 test picture keeps its shape: it fills the panel one way and is centred
    // between black bars the other way.
    EXPECT_NEAR(static_cast<double>(bounds.width()) / bounds.height(), 4.0 / 3.0, 0.05);
    EXPECT_TRUE(bounds.width() == picture.width() || bounds.height() == picture.height());
    EXPECT_NEAR(bounds.center().x(), picture.rect().center().x(), 1);
    EXPECT_NEAR(bounds.center().y(), picture.rect().center().y(), 1);

    // A new size refits the picture to the panel.
    const QSize before = controls().pnlPreview->size();
    window().resize(window().width() + 200, window().height() + 100);
    ASSERT_TRUE(waitUntil([&] { return controls().pnlPreview->size() != before; }));
    const QImage refitted = panelPicture();
    const QRect refittedBounds = pictureBounds(refitted);
    EXPECT_TRUE(
        refittedBounds.width() == refitted.width() || refittedBounds.height() == refitted.height());
    EXPECT_GT(refittedBounds.width(), bounds.width());
}

TEST_F(PreviewTest, PlayPauseAndStopMoveThroughTheirStates)
{
    list({path("clip.mp4")});
    openRow(1);

    controls().sbPlay->click();
    expectButtons(false, true, true);
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 0.5; })) << "playback did not advance";

    controls().sbPause->click();
    expectButtons(true, false, true);
    const double pausedAt = positionSeconds();
    runEventLoopFor(300);
    EXPECT_EQ(positionSeconds(), pausedAt) << "a paused preview stands still";

    controls().sbPlay->click();
    expectButtons(false, true, true);
    controls().sbStop->click();
    expectButtons(true, false, false);
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() == 0.0; })) << "Stop did not rewind";
    EXPECT_EQ(controls().preview->player()->state(), PlaybackState::Stopped);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(PreviewTest, MovingTheTrackBarWhileStoppedShowsTheNewFrameAndStaysStopped)
{
    list({path("clip.mp4")});
    openRow(1);
    const QImage first = panelPicture();

    controls().tbPreview->setValue(2); // as a drag of the thumb does
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() >= 1.99; }));
    // The test picture's counter shows the new second.
    ASSERT_TRUE(waitUntil([&] { return panelPicture() != first; })) << "the frame was not redrawn";
    expectButtons(true, false, false);
    EXPECT_EQ(controls().preview->player()->state(), PlaybackState::Stopped);
    runEventLoopFor(300);
    EXPECT_LT(positionSeconds(), 2.01) << "a stopped preview stands still after a seek";

    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 2.2; })) << "Play starts from there";
}

TEST_F(PreviewTest, TheEndOfTheFileRewindsAndStops)
{
    list({path("short.mp4")});
    openRow(1);
    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return controls().sbPlay->isEnabled(); }))
        << "the end of the file was not handled";
    expectButtons(true, false, false);
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() == 0.0; }));
    EXPECT_EQ(controls().preview->player()->state(), PlaybackState::Stopped);

    // It plays again from the start.
    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 0.2; }));
}

TEST_F(PreviewTest, ASoundOnlyFileShowsThePictureAndPlays)
{
    list({path("tone.wav")});
    openRow(1, false);
    EXPECT_TRUE(controls().imgAudio->isVisible());
    EXPECT_FALSE(controls().lblPreview1->isVisible());
    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 0.3; }));
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

struct Unplayable {
    const char* name;
    std::function<void(const QString& path)> make;
};

void PrintTo(const Unplayable& file, std::ostream* out)
{
    *out << file.name;
}

class UnplayableFileTest : public PreviewTest, public ::testing::WithParamInterface<Unplayable> { };

TEST_P(UnplayableFileTest, ReturnsToThePlaceholderWithoutAMessageAndCanBeTriedAgain)
{
    const QString file = path(QStringLiteral("bad-%1.mp4").arg(GetParam().name));
    GetParam().make(file);
    list({file});
    doubleClickRow(1);
    ASSERT_TRUE(waitUntil([&] { return controls().preview->player() == nullptr; }));
    expectClosed();
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // Once the file is playable, a new double-click on the same row opens it.
    QDir(file).removeRecursively();
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(path("clip.mp4"), file));
    openRow(1);
    EXPECT_EQ(controls().preview->fileName(), file);
}

INSTANTIATE_TEST_SUITE_P(Preview, UnplayableFileTest,
    ::testing::Values(Unplayable{"text",
                          [](const QString& file) {
                              fixtures::writeFile(file, "This is a note, not a film.\n");
                          }},
        Unplayable{"removed",
            [](const QString& file) {
                fixtures::writeFile(file, "");
                QFile::remove(file);
            }},
        Unplayable{"truncated",
            [](const QString& file) {
                QFile whole(PreviewTest::path("clip.mp4"));
                whole.open(QIODevice::ReadOnly);
                fixtures::writeFile(file, whole.read(whole.size() / 2));
            }},
        Unplayable{"folder", [](const QString& file) { QDir().mkpath(file); }},
        // A list of other files or addresses is not followed.
        Unplayable{"playlist",
            [](const QString& file) {
                fixtures::writeFile(
                    file, "#EXTM3U\n" + QFile::encodeName(PreviewTest::path("clip.mp4")) + "\n");
            }}),
    [](const ::testing::TestParamInfo<Unplayable>& info) { return info.param.name; });

TEST_F(PreviewTest, FileNamesAreNeverReadAsOptionsOrAddresses)
{
    // Names that a player could take for an option, standard input or a protocol.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir(media->path()).mkpath("av:"));
    // Relative to the working folder, so that the names start with the odd characters.
    QDir::setCurrent(media->path());
    for (const QString& name : {QStringLiteral("-"), QStringLiteral("--start=2.mp4"),
             QStringLiteral("av://lavfi:testsrc"), QStringLiteral("file:x.mp4")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFile::copy(path("short.mp4"), name));
        list({name});
        openRow(1);
        EXPECT_EQ(controls().preview->fileName(), name);
        EXPECT_EQ(positionSeconds(), 0.0);
        PlaybackTime length = 0;
        ASSERT_TRUE(controls().preview->player()->duration(length));
        EXPECT_EQ(length / playbackUnitsPerSecond, 1) << "the one-second file was played";
        controls().preview->closePreview();
    }
    QDir::setCurrent(workingFolder);
}

TEST_F(PreviewTest, TheTimerShowsWholeSecondsOfDurationAndPosition)
{
    list({path("long.mkv")});
    openRow(1);
    ASSERT_TRUE(controls().preview->player()->setPosition(129'000'000));
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() >= 12.85; }));
    ASSERT_TRUE(waitUntil([&] { return controls().tbPreview->value() == 12; }))
        << "the timer's next tick";
    EXPECT_EQ(controls().tbPreview->maximum(), 95);
    runEventLoopFor(200);
    EXPECT_GE(positionSeconds(), 12.85) << "the timer's own writes never seek";
}

TEST_F(PreviewTest, TheTimerIsHeldOffOnlyWhileTheThumbIsHeld)
{
    list({path("long.mkv")});
    openRow(1);
    QSlider& bar = *controls().tbPreview;
    QTimer& timer = *controls().tmPreview;
    ASSERT_TRUE(timer.isActive()) << "the timer runs from the window's creation on";
    const QPoint thumb = trackBarThumbRect(bar).center();
    const QPoint beside(bar.width() - 3, bar.height() / 2);
    ASSERT_FALSE(trackBarThumbRect(bar).contains(beside));

    QTest::mousePress(&bar, Qt::RightButton, {}, thumb);
    EXPECT_TRUE(timer.isActive()) << "only the left button holds the thumb";
    QTest::mouseRelease(&bar, Qt::RightButton, {}, thumb);
    QTest::mousePress(&bar, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(timer.isActive()) << "a click beside the thumb";
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(timer.isActive());

    QTest::mousePress(&bar, Qt::LeftButton, {}, trackBarThumbRect(bar).center());
    EXPECT_FALSE(timer.isActive()) << "the thumb is held";
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, trackBarThumbRect(bar).center());
    EXPECT_TRUE(timer.isActive());
}

TEST_F(PreviewTest, DoubleClickingThePreviewedRowChangesNothing)
{
    list({path("clip.mp4"), path("other.mp4")});
    openRow(1);
    const Playback* player = controls().preview->player();
    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 0.3; }));

    doubleClickRow(1);
    EXPECT_EQ(controls().preview->player(), player);
    expectButtons(false, true, true);
    EXPECT_GT(positionSeconds(), 0.3);

    // Another row replaces the preview, cued at its start.
    openRow(2);
    EXPECT_EQ(controls().preview->fileName(), path("other.mp4"));
    expectButtons(true, false, false);
    EXPECT_EQ(positionSeconds(), 0.0);
}

TEST_F(PreviewTest, ANotificationAfterClosingDoesNothing)
{
    list({path("clip.mp4")});
    openRow(1);
    controls().sbPlay->click();
    controls().preview->closePreview(); // the player's notifications are still queued
    runEventLoopFor(100);
    expectClosed();
    EXPECT_EQ(controls().tbPreview->value(), 0);
}

// The process's threads: each thread's id with its name. A thread is known by its id, as it
// may rename itself once it runs.
QMap<QString, QString> threads()
{
    QMap<QString, QString> found;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(id + QStringLiteral("/comm")));
        found[id] = name.open(QIODevice::ReadOnly) ? QString::fromUtf8(name.readAll()).trimmed()
                                                   : QString();
    }
    return found;
}

// The ids of the player's threads that were not there before: libmpv names each of its
// threads "mpv/..." when it starts it. Threads that others start meanwhile (Qt's painting
// pool, "Thread (pooled)", idles for 30 s before it ends) are not the player's and are not
// counted.
QStringList playerThreadsAddedTo(const QMap<QString, QString>& before)
{
    QStringList added;
    const QMap<QString, QString> now = threads();
    for (auto thread = now.cbegin(); thread != now.cend(); ++thread) {
        if (!before.contains(thread.key()) && thread.value().startsWith(QStringLiteral("mpv/")))
            added << thread.key();
    }
    return added;
}

// Those of the threads that are still there, each as "id name" for the failure message.
QStringList stillRunning(const QStringList& ids)
{
    QStringList running;
    const QMap<QString, QString> now = threads();
    for (const QString& id : ids) {
        if (now.contains(id))
            running << id + u' ' + now[id];
    }
    return running;
}

TEST_F(PreviewTest, ClosingTheWindowWhilePlayingEndsThePlayer)
{
    const QMap<QString, QString> threadsBefore = threads();
    list({path("clip.mp4")});
    openRow(1);
    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 0.3; }));
    const QStringList playerThreads = playerThreadsAddedTo(threadsBefore);
    ASSERT_FALSE(playerThreads.isEmpty());
    harness.reset();
    runEventLoopFor(100); // notifications still queued for the window are dropped with it
    waitUntil([&] { return stillRunning(playerThreads).isEmpty(); });
    EXPECT_EQ(stillRunning(playerThreads), QStringList()) << "a player thread outlived the window";
}

} // namespace

namespace {

// Remove, Clear and Start each release a playing preview.
class ReleasingCommand : public PreviewTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(ReleasingCommand, ReleasesAPlayingPreview)
{
    const QMap<QString, QString> threadsBefore = threads();
    list({path("clip.mp4"), path("other.mp4")});
    controls().edTarget->setText(media->filePath("converted"));
    openRow(1);
    controls().sbPlay->click();
    ASSERT_TRUE(waitUntil([&] { return positionSeconds() > 0.2; }));
    // Only the player's threads count: the run that Start begins may bring threads of its own.
    const QStringList playerThreads = playerThreadsAddedTo(threadsBefore);
    ASSERT_FALSE(playerThreads.isEmpty());
    controls().sgMedia->selectListRow(2);
    window().findChild<QPushButton*>(GetParam())->click();
    expectClosed();
    waitUntil([&] { return stillRunning(playerThreads).isEmpty(); });
    EXPECT_EQ(stillRunning(playerThreads), QStringList()) << "a player thread outlived the preview";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReleasingCommand, ::testing::Values("btnRemove", "btnClear", "btnStart"));

} // namespace
