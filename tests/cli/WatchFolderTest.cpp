// pellora-convert --watch as a real process on real folders with the real encoder: a file is
// converted once, after it is complete, whether written, moved in or copied in a burst; a
// restart redoes nothing; a rewritten file is converted again; partial and hidden files are
// left alone; SIGTERM leaves no part-written target; sources are trashed or moved only after
// success; a folder that goes and comes back is watched again; polling; a full disk.
#include "ConvertCommand.h"
#include "WatchingProcess.h"

#include "media/MediaProbe.h"
#include "platform/LibavMediaProber.h"
#include "support/EventLoop.h"
#include "support/MediaFixtures.h"
#include "support/QtPrinters.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/mount.h>
#include <unistd.h>

namespace {

class WatchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"in", "out", "state", "data", "elsewhere"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(folder)));
        command_.setEnvironment(QStringLiteral("XDG_STATE_HOME"), path("state"));
        command_.setEnvironment(QStringLiteral("XDG_DATA_HOME"), path("data"));
    }

    QString path(const QString& name) const { return root_.filePath(name); }

    // A watcher of in/ converting to MP3 audio in out/, started and ready.
    std::unique_ptr<WatchingProcess> startWatcher(const QStringList& more = {}) const
    {
        auto watcher = std::make_unique<WatchingProcess>(command_,
            QStringList{"--settle", "0.3", "-f", "MP3 audio", "-j", "2", "-t", path("out")} + more
                + QStringList{path("in")});
        EXPECT_TRUE(watcher->waitFor("ready")) << watcher->eventsText().toStdString();
        return watcher;
    }

    // The length of a converted file as the list shows it.
    static QString lengthOf(const QString& file)
    {
        const std::optional<MediaFacts> facts = probeMedia(file, LibavMediaProber());
        return facts ? durationText(facts->durationSeconds) : QStringLiteral("not media");
    }

    // The names in out/, hidden ones included, without the log. The run's private folder is
    // there until its conversion has ended, a moment after its event.
    QStringList outEntries() const
    {
        QStringList entries
            = QDir(path("out"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDir::Name);
        entries.removeAll(QStringLiteral("PelloraMediaConverter.log"));
        return entries;
    }

    QTemporaryDir root_;
    ConvertCommand command_;
};

// A recorder writing a 3 s WAV in pieces over 3 s, keeping it open in between: nothing starts
// before it is closed, and the MP3 holds all of it.
TEST_F(WatchFolderTest, AFileWrittenInPiecesConvertsOnceAfterItIsComplete)
{
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/tone.wav"), 3));
    QFile made(path("elsewhere/tone.wav"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll();
    const auto watcher = startWatcher();

    const QString source = path("in/recording.wav");
    QFile writing(source);
    ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
    constexpr int pieces = 6;
    const qsizetype pieceSize = bytes.size() / pieces + 1;
    for (int piece = 0; piece < pieces; ++piece) {
        writing.write(bytes.mid(piece * pieceSize, pieceSize));
        writing.flush();
        runEventLoopFor(500); // longer than the settle time, on purpose
    }
    const qsizetype eventsBeforeClose = watcher->events().size();
    writing.close();

    ASSERT_TRUE(watcher->waitFor("converted", source)) << watcher->eventsText().toStdString();
    for (qsizetype index = 0; index < eventsBeforeClose; ++index)
        EXPECT_NE(watcher->events()[index].value("source"), source)
            << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->count("started", source), 1);
    EXPECT_EQ(lengthOf(path("out/recording.mp3")), QStringLiteral("00:00:03"));
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);
    EXPECT_EQ(watcher->count("started", source), 1);
}

TEST_F(WatchFolderTest, AFileMovedInConverts)
{
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/moved.wav"), 1));
    const auto watcher = startWatcher();
    ASSERT_TRUE(QFile::rename(path("elsewhere/moved.wav"), path("in/moved.wav")));
    ASSERT_TRUE(watcher->waitFor("converted", path("in/moved.wav")))
        << watcher->eventsText().toStdString();
    EXPECT_EQ(lengthOf(path("out/moved.mp3")), QStringLiteral("00:00:01"));
}

// 200 files copied in at once convert exactly once each, and a restart redoes none of them.
TEST_F(WatchFolderTest, ABurstOfFilesConvertsEachExactlyOnceAndARestartRedoesNothing)
{
    constexpr int files = 200;
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/tiny.wav"), 0.1));
    auto watcher = startWatcher();
    for (int index = 0; index < files; ++index)
        ASSERT_TRUE(QFile::copy(
            path("elsewhere/tiny.wav"), path(QStringLiteral("in/tiny %1.wav").arg(index))));
    ASSERT_TRUE(watcher->waitFor("converted", {}, files)) << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);
    for (int index = 0; index < files; ++index) {
        const QString source = path(QStringLiteral("in/tiny %1.wav").arg(index));
        EXPECT_EQ(watcher->count("started", source), 1) << source.toStdString();
        EXPECT_EQ(watcher->count("converted", source), 1) << source.toStdString();
    }
    EXPECT_EQ(outEntries().size(), files);

    const auto restarted = startWatcher();
    EXPECT_EQ(restarted->count("skipped"), files) << restarted->eventsText().toStdString();
    EXPECT_EQ(restarted->count("started"), 0);
    EXPECT_EQ(restarted->terminate(), 128 + SIGTERM);
    EXPECT_EQ(restarted->count("started"), 0);
}

// A file that comes back under its name with new content is converted again, and its new
// output replaces the earlier one.
TEST_F(WatchFolderTest, ARewrittenFileConvertsAgainOverItsEarlierOutput)
{
    const QString source = path("in/take.wav");
    const auto watcher = startWatcher();
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/take.wav"), 1));
    ASSERT_TRUE(QFile::copy(path("elsewhere/take.wav"), source));
    ASSERT_TRUE(watcher->waitFor("converted", source)) << watcher->eventsText().toStdString();
    EXPECT_EQ(lengthOf(path("out/take.mp3")), QStringLiteral("00:00:01"));

    ASSERT_TRUE(fixtures::makeAudio(source, 2)); // ffmpeg rewrites it in place
    ASSERT_TRUE(watcher->waitFor("converted", source, 2)) << watcher->eventsText().toStdString();
    EXPECT_EQ(lengthOf(path("out/take.mp3")), QStringLiteral("00:00:02"));
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);
    EXPECT_EQ(outEntries(), QStringList{"take.mp3"});
    EXPECT_EQ(watcher->count("started", source), 2);
}

TEST_F(WatchFolderTest, PartialAndHiddenFilesAreLeftAlone)
{
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/tone.wav"), 0.5));
    const QStringList leftAlone{"download.wav.part", "download.wav.crdownload", "scratch.tmp",
        ".hidden.wav", ".~lock.tone.wav#"};
    const auto watcher = startWatcher();
    for (const QString& name : leftAlone)
        ASSERT_TRUE(QFile::copy(path("elsewhere/tone.wav"), path("in/" + name)));
    // Written after the others: once it is converted, they have long been seen.
    ASSERT_TRUE(QFile::copy(path("elsewhere/tone.wav"), path("in/tone.wav")));
    ASSERT_TRUE(watcher->waitFor("converted", path("in/tone.wav")))
        << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);
    for (const QString& name : leftAlone)
        EXPECT_FALSE(watcher->eventsText().contains(name)) << name.toStdString();
    EXPECT_EQ(outEntries(), QStringList{"tone.mp3"});
}

// SIGTERM while a file converts: the encoder ends, its part-written file goes, the file is not
// remembered, and the next start converts it.
TEST_F(WatchFolderTest, SigtermMidFileLeavesNoPartialTargetAndTheFileConvertsAfterARestart)
{
    ASSERT_TRUE(fixtures::makeLongVideo(path("elsewhere/long.mkv"), 10));
    const QStringList toVideo{"-f", "Matroska (MKV)"};
    auto watcher = startWatcher(toVideo);
    const QString source = path("in/long.mkv");
    ASSERT_TRUE(QFile::rename(path("elsewhere/long.mkv"), source));
    ASSERT_TRUE(watcher->waitFor("started", source)) << watcher->eventsText().toStdString();
    // The encoder has begun writing in the private folder.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QStringList staging
                = QDir(path("out"))
                      .entryList({".pellora-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            return !staging.isEmpty()
                && !QDir(path("out/" + staging.first())).isEmpty(QDir::Files | QDir::Hidden);
        },
        WatchingProcess::eventLimitMs));
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM) << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->count("interrupted", source), 1) << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->count("stopped"), 1);
    EXPECT_EQ(outEntries(), QStringList{});

    const auto restarted = startWatcher(toVideo);
    ASSERT_TRUE(restarted->waitFor("converted", source)) << restarted->eventsText().toStdString();
    EXPECT_EQ(restarted->terminate(), 128 + SIGTERM);
    EXPECT_EQ(outEntries(), QStringList{"long.mkv"});
    EXPECT_EQ(lengthOf(path("out/long.mkv")), QStringLiteral("00:00:10"));
}

// --then trash and --then move take a source away only after its conversion succeeded; a
// failed one stays where it was, and is not tried again while it is unchanged.
TEST_F(WatchFolderTest, ThenTrashAndThenMoveActOnlyAfterSuccess)
{
    struct Case {
        QStringList then;
        QString event;
        QString destinationFolder;
    };
    const QList<Case> cases{
        {{"--then", "trash"}, "trashed", "data/Trash/files"},
        {{"--then", "move", path("done")}, "moved", "done"},
    };
    for (const Case& then : cases) {
        SCOPED_TRACE(then.event.toStdString());
        const QString good = path("in/good.wav");
        const QString silentVideo = path("in/silent.mp4"); // no sound: MP3 audio fails
        ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/good.wav"), 1));
        ASSERT_TRUE(fixtures::makeVideo(path("elsewhere/silent.mp4"), 1, false));
        auto watcher = startWatcher(then.then);
        ASSERT_TRUE(QFile::rename(path("elsewhere/silent.mp4"), silentVideo));
        ASSERT_TRUE(QFile::rename(path("elsewhere/good.wav"), good));
        ASSERT_TRUE(watcher->waitFor(then.event, good)) << watcher->eventsText().toStdString();
        ASSERT_TRUE(watcher->waitFor("failed", silentVideo)) << watcher->eventsText().toStdString();
        EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);

        EXPECT_FALSE(QFileInfo::exists(good));
        EXPECT_TRUE(QFileInfo::exists(path(then.destinationFolder + "/good.wav")));
        EXPECT_EQ(lengthOf(path("out/good.mp3")), QStringLiteral("00:00:01"));
        const QList<QJsonObject>& events = watcher->events();
        const auto converted = std::find_if(events.cbegin(), events.cend(), [&](const auto& e) {
            return e.value("event") == "converted" && e.value("source") == good;
        });
        const auto disposed = std::find_if(events.cbegin(), events.cend(), [&](const auto& e) {
            return e.value("event") == then.event && e.value("source") == good;
        });
        EXPECT_LT(converted, disposed);
        EXPECT_TRUE(QFileInfo::exists(silentVideo));
        EXPECT_EQ(watcher->count("kept"), 0);

        const auto restarted = startWatcher(then.then);
        EXPECT_EQ(restarted->count("skipped", silentVideo), 1)
            << restarted->eventsText().toStdString();
        EXPECT_EQ(restarted->terminate(), 128 + SIGTERM);
        EXPECT_EQ(restarted->count("started"), 0) << restarted->eventsText().toStdString();
        EXPECT_TRUE(QFileInfo::exists(silentVideo));
        QFile::remove(silentVideo);
        QFile::remove(path("out/good.mp3"));
    }
}

TEST_F(WatchFolderTest, AFolderThatGoesIsReportedAndWatchedAgainWhenItIsBack)
{
    const auto watcher = startWatcher();
    ASSERT_TRUE(QDir(path("in")).removeRecursively());
    ASSERT_TRUE(watcher->waitFor("folder lost")) << watcher->eventsText().toStdString();
    ASSERT_TRUE(QDir().mkpath(path("in")));
    ASSERT_TRUE(watcher->waitFor("folder back")) << watcher->eventsText().toStdString();
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/back.wav"), 1));
    ASSERT_TRUE(QFile::rename(path("elsewhere/back.wav"), path("in/back.wav")));
    ASSERT_TRUE(watcher->waitFor("converted", path("in/back.wav")))
        << watcher->eventsText().toStdString();
}

// With --poll the folder is looked at every so often instead of listening for events, as on
// a network share: a file copied in converts once all the same.
TEST_F(WatchFolderTest, APolledFolderConvertsWhatArrives)
{
    const auto watcher = startWatcher({"--poll", "0.5"});
    ASSERT_EQ(watcher->count("watching"), 1);
    EXPECT_EQ(watcher->events().first().value("method"), "polling");
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/polled.wav"), 1));
    ASSERT_TRUE(QFile::copy(path("elsewhere/polled.wav"), path("in/polled.wav")));
    ASSERT_TRUE(watcher->waitFor("converted", path("in/polled.wav")))
        << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);
    EXPECT_EQ(watcher->count("started", path("in/polled.wav")), 1);
    EXPECT_EQ(lengthOf(path("out/polled.mp3")), QStringLiteral("00:00:01"));
}

// A target folder on a full file system: the file that does not fit fails (its part-written
// output removed), and the watcher goes on with the next file.
TEST_F(WatchFolderTest, AFullDiskFailsTheFileNotTheWatcher)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QByteArray small = QFile::encodeName(path("out"));
    if (::mount("tmpfs", small.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    const auto unmount = qScopeGuard([&] { ::umount2(small.constData(), MNT_DETACH); });
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/long.wav"), 10)); // about 160 KB as MP3
    ASSERT_TRUE(fixtures::makeAudio(path("elsewhere/short.wav"), 0.5));
    const auto watcher = startWatcher();
    ASSERT_TRUE(QFile::rename(path("elsewhere/long.wav"), path("in/long.wav")));
    ASSERT_TRUE(watcher->waitFor("failed", path("in/long.wav")))
        << watcher->eventsText().toStdString();
    ASSERT_TRUE(QFile::rename(path("elsewhere/short.wav"), path("in/short.wav")));
    ASSERT_TRUE(watcher->waitFor("converted", path("in/short.wav")))
        << watcher->eventsText().toStdString();
    EXPECT_EQ(watcher->terminate(), 128 + SIGTERM);
    EXPECT_EQ(outEntries(), QStringList{"short.mp3"});
}

} // namespace
