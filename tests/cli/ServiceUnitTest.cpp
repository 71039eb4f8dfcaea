// The watcher's systemd user unit (contrib/systemd/, configured with this build's program):
// systemd's own check finds nothing to say about it, and the options file it names is read
// as the unit's comments and the example say.
#include "ConvertCommand.h"
#include "WatchingProcess.h"

#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(ServiceUnitTest, SystemdAnalyzeVerifyPassesWithoutAWord)
{
    // An instance of the template, as "systemctl --user enable pellora-watch@music" makes it.
    QTemporaryDir units;
    const QString unit = units.filePath(QStringLiteral("pellora-watch@.service"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELLORA_WATCH_UNIT), unit));
    QTemporaryDir runtime; // the user manager wants a runtime folder of its own
    QProcess analyze;
    analyze.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    analyze.setProcessEnvironment(environment);
    analyze.start(QStringLiteral(SYSTEMD_ANALYZE),
        {"verify", "--user", "--man=no",
            units.filePath(QStringLiteral("pellora-watch@music.service"))});
    ASSERT_TRUE(analyze.waitForFinished(120000));
    const QByteArray said = analyze.readAll();
    EXPECT_EQ(analyze.exitCode(), 0) << said.toStdString();
    // Settings systemd cannot parse are only warned about: any word is a fault.
    EXPECT_EQ(said, QByteArray()) << said.toStdString();
}

// The options file holds one argument per line: a folder with spaces needs no quotes.
TEST(ServiceUnitTest, TheOptionsFileGivesOneArgumentPerLine)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("camera import $HOME"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString options = root.filePath(QStringLiteral("music.conf"));
    ASSERT_TRUE(fixtures::writeFile(options,
        "# converted to MP3\n--format\nMP3 audio\n\n--target\n" + root.filePath("out").toUtf8()
            + "\n" + folder.toUtf8() + "\n"));
    ConvertCommand command;
    command.setEnvironment(
        QStringLiteral("XDG_STATE_HOME"), root.filePath(QStringLiteral("state")));
    WatchingProcess watcher(command, {"--settle", "0.3", "--options-from", options});
    ASSERT_TRUE(watcher.waitFor("ready")) << watcher.eventsText().toStdString();
    ASSERT_EQ(watcher.count("watching"), 1);
    EXPECT_EQ(watcher.events().first().value("folder").toString(), folder);
    ASSERT_TRUE(fixtures::makeAudio(root.filePath(QStringLiteral("tone.wav")), 0.5));
    ASSERT_TRUE(QFile::rename(root.filePath(QStringLiteral("tone.wav")), folder + "/tone.wav"));
    ASSERT_TRUE(watcher.waitFor("converted", folder + "/tone.wav"))
        << watcher.eventsText().toStdString();
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("out/tone.mp3"))));
    EXPECT_EQ(watcher.terminate(), 128 + SIGTERM);
}

} // namespace
