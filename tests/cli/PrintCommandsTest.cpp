// --print-commands: shell commands that hand every name to the encoder unchanged, and that
// GNU parallel runs to the same files as pellora-convert itself.
#include "ConvertCommand.h"

#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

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

// The commands start the program that the program folder's Engine.dll leads to, every link
// followed, so that a machine that runs them needs that program alone: here they run after
// the program folder and the link between are gone.
TEST_F(PrintCommandsTest, CommandsStartTheProgramTheEncoderLinkLeadsTo)
{
    const RecordingProgramFolder encoder;
    const QString encoderPath = encoder.path() + "Engine.dll";
    const RecordingProgramFolder program;
    ASSERT_TRUE(QFile::remove(program.path() + "Engine.dll"));
    ASSERT_TRUE(QFile::link(encoderPath, path("encoder link")));
    ASSERT_TRUE(QFile::link(path("encoder link"), program.path() + "Engine.dll"));

    const ConvertOutcome printed
        = ConvertCommand(program.path())
              .run({"--print-commands", "-f", "MP3 audio", "-t", path("out"), path("in")});
    ASSERT_TRUE(printed.ended);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const QByteArray start = "&& " + QFile::encodeName(QFileInfo(encoderPath).canonicalFilePath());
    EXPECT_EQ(printed.out.count(start + " -i "), hostileNames.size()) << printed.out.toStdString();
    EXPECT_FALSE(printed.out.contains(QFile::encodeName(program.path())));

    ASSERT_TRUE(QDir(program.path()).removeRecursively());
    ASSERT_TRUE(QFile::remove(path("encoder link")));
    ASSERT_EQ(runWithInput("bash", {}, printed.out, folder_.path()), 0);
    EXPECT_EQ(encoder.recordedArguments().count("-i"), hostileNames.size());
}

// Without an encoder that can be run there is nothing to print: the program says why.
TEST_F(PrintCommandsTest, NoCommandsWithoutAnEncoderThatCanBeRun)
{
    const struct {
        const char* what;
        std::function<bool(const QString& encoder)> spoil;
    } cases[] = {
        {"no encoder", [](const QString& encoder) { return QFile::remove(encoder); }},
        {"a link to nothing",
            [this](const QString& encoder) {
                return QFile::remove(encoder) && QFile::link(path("nowhere"), encoder);
            }},
        {"an encoder that is not a program",
            [](const QString& encoder) {
                return QFile::setPermissions(encoder, QFile::ReadOwner | QFile::WriteOwner);
            }},
    };
    for (const auto& c : cases) {
        const RecordingProgramFolder program;
        const QString encoder = program.path() + "Engine.dll";
        ASSERT_TRUE(c.spoil(encoder)) << c.what;
        const ConvertOutcome printed
            = ConvertCommand(program.path())
                  .run({"--print-commands", "-f", "MP3 audio", "-t", path("out"), path("in")});
        ASSERT_TRUE(printed.ended) << c.what;
        EXPECT_EQ(printed.exitCode, 1) << c.what;
        EXPECT_TRUE(printed.out.isEmpty()) << c.what;
        EXPECT_TRUE(printed.err.contains(
            QFile::encodeName(encoder) + "\" is missing or leads to no program that can be run"))
            << c.what << ": " << printed.err.toStdString();
    }
}

// The printed commands, run by GNU parallel from NUL-separated input, make byte for byte the
// files that pellora-convert makes itself; an old file at a target is replaced. They start
// the system's encoder that the build's program folder links to.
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
    EXPECT_EQ(printed.out.count("&& " + QByteArray(PELLORA_FFMPEG) + " -i "), hostileNames.size());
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

// A covered FLAC into Opus: the printed command keeps the audio and the tags, leaves out the
// cover (which needs a metadata file beside the command) and says so; the window's stored
// switch, or --streams first, gives the catalogue's options alone.
TEST(PrintKeptStreams, TheOggCoverIsNamedAsLeftOutAndTheCommandStillConverts)
{
    QTemporaryDir folder;
    const QString cover = folder.filePath("cover.png");
    const QString music = folder.filePath("music.flac");
    ASSERT_TRUE(fixtures::runFfmpeg(
        {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=5", "-frames:v", "1", cover}));
    ASSERT_TRUE(fixtures::runFfmpeg(
        {"-f", "lavfi", "-i", "sine=r=22050", "-i", cover, "-t", "0.5", "-map", "0", "-map", "1",
            "-c:v", "copy", "-disposition:v", "attached_pic", "-metadata", "title=Song", music}));
    const ConvertCommand convert;
    const QStringList arguments{
        "--print-commands", "-f", "Opus audio", "-t", folder.filePath("out"), music};

    const ConvertOutcome kept = convert.run(arguments);
    ASSERT_TRUE(kept.ended);
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_TRUE(kept.out.contains(" -map 0:0 ")) << kept.out.toStdString();
    EXPECT_FALSE(kept.out.contains("ffmetadata"));
    EXPECT_EQ(kept.err,
        music.toUtf8()
            + ": left out of the printed command: cover art (Opus takes it only from a file).\n");
    QDir().mkpath(folder.filePath("out"));
    ASSERT_EQ(runWithInput("/bin/sh", {}, kept.out, folder.path()), 0);
    EXPECT_TRUE(QFileInfo(folder.filePath("out/music.opus")).size() > 0);

    const ConvertOutcome first = convert.run(arguments + QStringList{"--streams", "first"});
    convert.writeSettings(R"({"Software": {"Pellora": {"MediaConverter": {"KeepStreams": 0}}}})");
    const ConvertOutcome stored = convert.run(arguments);
    for (const ConvertOutcome& outcome : {first, stored}) {
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_FALSE(outcome.out.contains("-map")) << outcome.out.toStdString();
        EXPECT_EQ(outcome.err, QByteArray());
    }
    EXPECT_EQ(first.out, stored.out);
}
