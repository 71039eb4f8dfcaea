// Runs of pellora-convert on real media with the real encoder: exit statuses, refused
// inputs, JSON events, interruption, and inputs that must not crash or hang it.
#include "ConvertCommand.h"

#include "support/MediaFixtures.h"
#include "support/RunTraces.h"
#include "support/StreamKinds.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <sys/stat.h>

namespace {

// Each test gets its own temporary folder for inputs and outputs, and its own command with its own
// settings folder.
class ConvertRunTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return folder_.filePath(name); }
    // The target folder is not made by the tests; the program makes it.
    QString target() const { return path(QStringLiteral("out")); }

    // The names in the target folder, hidden ones included, without the log.
    QStringList targetEntries() const
    {
        QStringList entries = QDir(target()).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The program writes its log into the target folder, and the log is not a converted file.
        entries.removeAll(QStringLiteral("PelloraMediaConverter.log"));
        return entries;
    }

    QTemporaryDir folder_;
    ConvertCommand convert_;
};

TEST_F(ConvertRunTest, EveryFileConvertedEndsWithStatusZero)
{
    ASSERT_TRUE(fixtures::makeAudio(path("a.wav"), 0.5));
    ASSERT_TRUE(fixtures::makeVideo(path("b.mp4"), 0.5));
    // -j 2 lets both files convert at once; the MP4 becomes MP3 too, so only its audio stream is
    // kept.
    const ConvertOutcome outcome = convert_.run(
        {"-f", "MP3 audio", "-j", "2", "-t", target(), path("a.wav"), path("b.mp4")});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(targetEntries(), QStringList({"a.mp3", "b.mp3"}));
    EXPECT_EQ(runs::streamKinds(path("out/b.mp3")), QStringList{"audio"});
    // Not a terminal: one plain line per event.
    EXPECT_TRUE(outcome.err.contains(
        "converted " + path("a.wav").toUtf8() + " -> " + path("out/a.mp3").toUtf8() + "\n"));
    // The summary is the last line, counting converted files of all given.
    EXPECT_TRUE(outcome.err.endsWith("2 of 2 files converted.\n"));
}

// A video without sound cannot become MP3: the encoder fails on it while the other file
// converts.
TEST_F(ConvertRunTest, AFailedFileIsNamedWithItsReasonAndEndsWithStatusOne)
{
    ASSERT_TRUE(fixtures::makeAudio(path("a.wav"), 0.5));
    ASSERT_TRUE(fixtures::makeVideo(path("silent.mp4"), 0.5, false));
    const ConvertOutcome outcome
        = convert_.run({"-q", "-f", "10", "-t", target(), path("a.wav"), path("silent.mp4")});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
        path("silent.mp4").toUtf8()
            + ": Failed: Possibly unsupported format or incorrect conversion settings. See "
            + target().toUtf8() + "/PelloraMediaConverter.log for details.\n");
    EXPECT_EQ(targetEntries(), QStringList{"a.mp3"});
    EXPECT_TRUE(runs::logText(path("out/PelloraMediaConverter.log")).contains("silent.mp4"));
}

TEST_F(ConvertRunTest, RefusedInputsAreReportedSkippedAndEndWithStatusOne)
{
    ASSERT_TRUE(fixtures::makeAudio(path("a.wav"), 0.5));
    ASSERT_TRUE(fixtures::writeFile(path("notes.txt"), "not media\n"));
    // A named pipe blocks a reader until a writer comes, and it has none here; it must be refused
    // as unrecognized, not waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    // ./a.wav names the same file as a.wav and is refused as a duplicate. The messages come in
    // argument order, and a.wav itself still converts.
    const ConvertOutcome outcome = convert_.run({"-q", "-f", "10", "-t", target(),
        path("notes.txt"), path("missing.wav"), path("pipe"), path("a.wav"), path("./a.wav")});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(outcome.err).split(u'\n', Qt::SkipEmptyParts),
        QStringList({path("notes.txt") + ": Could not recognize file format.",
            path("missing.wav") + ": No such file or directory.",
            path("pipe") + ": Could not recognize file format.",
            path("./a.wav") + ": File is already in list."}));
    EXPECT_EQ(targetEntries(), QStringList{"a.mp3"});
}

TEST_F(ConvertRunTest, FoldersAreWalkedInNameOrderAndALinkLoopIsNotFollowed)
{
    ASSERT_TRUE(QDir().mkpath(path("in/deeper")));
    for (const char* name : {"in/b.wav", "in/a.wav", "in/deeper/c.wav"})
        ASSERT_TRUE(fixtures::makeAudio(path(name), 0.3));
    // The link points back to in, so following it would walk the same folders again without end.
    ASSERT_TRUE(QFile::link(path("in"), path("in/deeper/loop")));
    const auto jobsOf = [&](const QStringList& options) {
        const ConvertOutcome outcome
            = convert_.run(QStringList{"--json", "-j", "1", "-f", "10", "-t", target()} + options
                + QStringList{path("in")});
        EXPECT_TRUE(outcome.ended);
        QStringList started;
        for (const QByteArray& line : outcome.out.split('\n')) {
            // Lines that are not JSON give an empty object and are passed over.
            const QJsonObject event = QJsonDocument::fromJson(line).object();
            if (event.value("event") == "started")
                started << QFileInfo(event.value("source").toString()).fileName();
        }
        return started;
    };
    // Without --recursive the subfolder is not entered. a.wav comes before b.wav although b.wav
    // was made first.
    EXPECT_EQ(jobsOf({}), QStringList({"a.wav", "b.wav"}));
    // c.wav appears once, so the loop link was not followed.
    EXPECT_EQ(jobsOf({"--recursive"}), QStringList({"a.wav", "b.wav", "c.wav"}));
}

TEST_F(ConvertRunTest, JsonEventsAreOneObjectALineInRunOrder)
{
    ASSERT_TRUE(fixtures::makeAudio(path("a.wav"), 1));
    const ConvertOutcome outcome
        = convert_.run({"--json", "-f", "10", "-t", target(), path("a.wav")});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    QStringList kinds;
    QList<QByteArray> lines = outcome.out.split('\n');
    ASSERT_TRUE(lines.takeLast().isEmpty()); // every event ends with a line break
    for (const QByteArray& line : lines) {
        QJsonParseError error;
        const QJsonDocument event = QJsonDocument::fromJson(line, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        // Progress events are left out because their number varies from run to run.
        if (event["event"] != "progress")
            kinds << event["event"].toString();
    }
    EXPECT_EQ(kinds, QStringList({"started", "converted", "finished"}));
    // Second to last is the converted event, since finished ends the list and the check above
    // shows no progress event after converted.
    const QJsonObject converted = QJsonDocument::fromJson(lines[lines.size() - 2]).object();
    EXPECT_EQ(converted["target"].toString(), path("out/a.mp3"));
    const QJsonObject finished = QJsonDocument::fromJson(lines.last()).object();
    EXPECT_EQ(finished["converted"].toInt(), 1);
    EXPECT_EQ(finished["failed"].toInt(), 0);
}

// The terminal program reads a length of a day and more as seconds too: the file's percentage
// follows the encoder's reports.
TEST_F(ConvertRunTest, AFileOfTwentyFiveHoursReportsItsProgress)
{
    // Twenty-five hours is past one day, so the encoder's reported times run beyond 24 hours.
    ASSERT_TRUE(fixtures::makeHourlyFrames(path("day.mkv"), 25));
    const ConvertOutcome outcome
        = convert_.run({"--json", "-f", "AVI (MPEG-4, MJPEG)", "-t", target(), path("day.mkv")});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    QList<int> percents;
    for (const QByteArray& line : outcome.out.split('\n')) {
        const QJsonDocument event = QJsonDocument::fromJson(line);
        if (event["event"] == "progress")
            percents << event["percent"].toInt();
    }
    ASSERT_FALSE(percents.isEmpty()) << outcome.out.toStdString();
    // At least one report moved the percentage above zero, so those times were read as a position
    // in the file.
    EXPECT_GT(*std::max_element(percents.cbegin(), percents.cend()), 0);
}

struct BadInputCase {
    const char* what;
    int exitCode;
    // %1 in the message stands for the test's temporary folder.
    const char* message; // the one line on standard error, after "pellora-convert: "
};

// Lets a failing case be printed by its description rather than its bytes.
void PrintTo(const BadInputCase& bad, std::ostream* out)
{
    *out << bad.what;
}

class BadInput : public ConvertRunTest, public ::testing::WithParamInterface<BadInputCase> { };

TEST_P(BadInput, GetsOneClearLineAndItsStatus)
{
    ASSERT_TRUE(fixtures::makeAudio(path("a.wav"), 0.3));
    // The catalogue's tags are never closed, so it is not well-formed XML.
    ASSERT_TRUE(fixtures::writeFile(path("damaged.xml"), "<presets><mp3 name=\"MP3\">"));
    ASSERT_TRUE(fixtures::writeFile(path("file"), "a file, not a folder"));
    const QString what = GetParam().what;
    QStringList arguments{"-f", "0", path("a.wav")};
    // Each case changes a valid base run; the last branch is the bad --jobs case.
    if (what == "damaged catalogue")
        arguments << "--catalogue" << path("damaged.xml") << "-t" << target();
    else if (what == "target below a file")
        arguments << "-t" << path("file/out");
    else if (what == "no inputs")
        arguments = QStringList{"-t", target()};
    else
        arguments << "--jobs"
                  << "none"
                  << "-t" << target();
    const ConvertOutcome outcome = convert_.run(arguments);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    // The whole error stream must be the one prefixed line.
    EXPECT_EQ(QString::fromUtf8(outcome.err),
        QStringLiteral("pellora-convert: ")
            + QString::fromUtf8(GetParam().message).arg(folder_.path()) + u'\n');
    // No case may leave any output behind.
    EXPECT_TRUE(targetEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput,
    ::testing::Values(
        BadInputCase{"damaged catalogue", 1,
            "The catalogue \"%1/damaged.xml\" is damaged: it is not well-formed XML."},
        BadInputCase{"target below a file", 1, "The target folder \"%1/file/out\" cannot be made."},
        BadInputCase{"no inputs", 2, "No input files or folders were given (see --help)."},
        BadInputCase{"jobs not a number", 2, "--jobs \"none\" is not a number from 1 to 256."}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Spaces are replaced because test names may not contain them.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct SignalCase {
    int signalNumber;
    // The status the program must end with: 128 plus the signal's number, so 130 for SIGINT and
    // 143 for SIGTERM.
    int exitCode;
};

void PrintTo(const SignalCase& signal, std::ostream* out)
{
    *out << "signal " << signal.signalNumber;
}

class Interrupted : public ConvertRunTest, public ::testing::WithParamInterface<SignalCase> { };

// The first signal ends every running encoder and starts no more files; the cut files are
// removed with the run's private folder.
TEST_P(Interrupted, EndsEveryEncoderAndLeavesNoPartialFile)
{
    // Three files with two jobs: two run at once while the third waits.
    for (const char* name : {"long 1.mp4", "long 2.mp4", "long 3.mp4"})
        ASSERT_TRUE(fixtures::makeLongVideo(path(name), 120));
    const std::unique_ptr<QProcess> program = convert_.start({"--json", "-j", "2", "-f", "0", "-t",
        target(), path("long 1.mp4"), path("long 2.mp4"), path("long 3.mp4")});
    QByteArray events;
    // The encoders write into the run's private folder; the program itself is not counted.
    const auto encoders
        = [&] { return runs::processesMentioning(target() + QStringLiteral("/.pellora-")); };
    ASSERT_TRUE(waitUntil(
        [&] {
            events += program->readAllStandardOutput();
            // The signal is sent only once both files have started and both encoders are running,
            // so it must stop real work.
            return events.count("\"started\"") == 2 && encoders() == 2;
        },
        120000))
        << events.toStdString();

    ASSERT_EQ(::kill(pid_t(program->processId()), GetParam().signalNumber), 0);
    ASSERT_TRUE(program->waitForFinished(120000));
    // A normal exit with a status shows the program caught the signal instead of being killed by
    // it.
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), GetParam().exitCode);
    EXPECT_EQ(encoders(), 0);
    EXPECT_TRUE(targetEntries().isEmpty()) << targetEntries().join(", ").toStdString();
    events += program->readAllStandardOutput();
    // One interrupted event per running file.
    EXPECT_EQ(events.count("{\"event\":\"interrupted\""), 2);
    // The waiting third file was never started or even named.
    EXPECT_FALSE(events.contains("long 3.mp4"));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
    ::testing::Values(SignalCase{SIGINT, 130}, SignalCase{SIGTERM, 143}),
    [](const auto& info) { return info.param.signalNumber == SIGINT ? "SIGINT" : "SIGTERM"; });

} // namespace
