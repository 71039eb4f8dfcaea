// --print-commands: shell commands that hand every name to the encoder unchanged, and that
// GNU parallel runs to the same files as pellora-convert itself.
#include "ConvertCommand.h"

#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a program with the bytes on its standard input in the folder; its exit code, or -1.
int runWithInput(const QString& program, const QStringList& arguments, const QByteArray& input,
    const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QStringList hostileNames = {QStringLiteral("it's.wav"), QStringLiteral("$(touch pwned).wav"),
    QStringLiteral("-rf.wav"), QStringLiteral("new\nline.wav"), QStringLiteral("`touch pwned`.wav"),
    QStringLiteral("tab\tand  spaces; rm -rf ~.wav"), QStringLiteral("\"double\" \\ *.wav"),
    QStringLiteral("ünïcødé.wav")};

class PrintCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::makeAudio(path(QStringLiteral("tone.wav")), 0.5));
        QDir().mkpath(path(QStringLiteral("in")));
        for (const QString& name : hostileNames)
            ASSERT_TRUE(
                QFile::copy(path(QStringLiteral("tone.wav")), path(QStringLiteral("in/") + name)));
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
};

TEST_F(PrintCommandsTest, EveryHostileNameReachesTheEncoderAsOneUnchangedArgument)
{
    const RecordingProgramFolder program;
    const ConvertCommand convert(program.path());
    const ConvertOutcome printed
        = convert.run({"--print-commands", "-f", "MP3 audio", "-t", path("out"), path("in")});
    ASSERT_TRUE(printed.ended);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();

    ASSERT_EQ(runWithInput("bash", {}, printed.out, folder_.path()), 0);
    const QList<QByteArray> arguments = program.recordedArguments();
    for (const QString& name : hostileNames) {
        const QByteArray source = QFile::encodeName(path("in/" + name));
        const QByteArray target = QFile::encodeName(path("out/" + name.chopped(4) + ".mp3"));
        EXPECT_EQ(arguments.count(source), 1) << source.toStdString();
        EXPECT_EQ(arguments.count(target), 1) << target.toStdString();
        EXPECT_EQ(contentsOf(target), "converted") << target.toStdString();
    }
    EXPECT_EQ(arguments.count("-i"), hostileNames.size());
    EXPECT_FALSE(QFileInfo::exists(path("pwned")));
    EXPECT_FALSE(QFileInfo::exists(path("in/pwned")));
}

// The printed commands, run by GNU parallel from NUL-separated input, make byte for byte the
// files that pellora-convert makes itself; an old file at a target is replaced.
TEST_F(PrintCommandsTest, GnuParallelMakesTheSameFilesAsTheProgram)
{
    const ConvertCommand convert;
    const QStringList choice{"-f", "MP3 audio", "--audio-quality", "128 kbit/s"};
    const ConvertOutcome own
        = convert.run(choice + QStringList{"-q", "-t", path("own"), path("in")});
    ASSERT_TRUE(own.ended);
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();

    QDir().mkpath(path("parallel"));
    ASSERT_TRUE(fixtures::writeFile(path("parallel/it's.mp3"), "an old file"));
    const ConvertOutcome printed = convert.run(
        choice + QStringList{"--print-commands", "-0", "-t", path("parallel"), path("in")});
    ASSERT_TRUE(printed.ended);
    ASSERT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.out.count('\0'), hostileNames.size());
    ASSERT_EQ(
        runWithInput("parallel", {"--will-cite", "-0", "-j", "2"}, printed.out, folder_.path()), 0);

    QStringList ownFiles = QDir(path("own")).entryList(QDir::Files);
    ownFiles.removeAll("PelloraMediaConverter.log");
    EXPECT_EQ(QDir(path("parallel")).entryList(QDir::Files), ownFiles);
    EXPECT_EQ(ownFiles.size(), hostileNames.size());
    for (const QString& name : ownFiles)
        EXPECT_EQ(contentsOf(path("parallel/" + name)), contentsOf(path("own/" + name)))
            << name.toStdString();
}

} // namespace
