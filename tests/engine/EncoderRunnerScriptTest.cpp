// The runner against small shell scripts standing in for the encoder: faults that the real
// encoder cannot be made to show on demand.
#include "EngineTestHelpers.h"
#include "engine/EncoderJob.h"
#include "engine/EncoderRunner.h"
#include "support/Sanitizers.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using enginetest::readAll;
using enginetest::utf16le;

const QByteArray bom = "\xFF\xFE";

class ScriptRunner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
        state.targetDir = dir.filePath("out") + u'/';
    }

    QString programDir() const { return dir.filePath("program files") + u'/'; }
    QString logPath() const { return state.targetDir + "PelloraMediaConverter.log"; }
    QByteArray logBytes() const { return readAll(logPath()); }

    // Runs the script as the encoder; every piece of text handed on is kept in `pieces`,
    // and onPiece (when set) runs for each, inside the job.
    bool run(const QByteArray& script, const QStringList& arguments = {})
    {
        const QString program = enginetest::writeScriptEncoder(programDir(), script);
        EXPECT_FALSE(program.isEmpty());
        return runner.runEncoder({program, arguments}, state, [this](const QString& text) {
            pieces += text;
            if (onPiece)
                onPiece(text);
        });
    }

    // Reads the id a script wrote to a file, 0 when there is none.
    qint64 pidFrom(const QString& name) const
    {
        return readAll(dir.filePath(name)).trimmed().toLongLong();
    }

    QTemporaryDir dir;
    RunState state;
    EncoderRunner runner;
    QStringList pieces;
    std::function<void(const QString&)> onPiece;
};

struct LogCase {
    const char* name;
    const char* script;
    const char* logged; // UTF-8 of the text after the byte-order mark
};

void PrintTo(const LogCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptLog : public ScriptRunner, public ::testing::WithParamInterface<LogCase> { };

TEST_P(ScriptLog, LogHoldsTheDecodedFixedText)
{
    ASSERT_TRUE(run(GetParam().script));
    EXPECT_EQ(logBytes(), bom + utf16le(QString::fromUtf8(GetParam().logged)));
    EXPECT_EQ(pieces.join(QString()), QString::fromUtf8(GetParam().logged))
        << "the progress parser gets the same text as the log";
    EXPECT_FALSE(state.hadErrors);
}

// The pauses make the two halves arrive as separate reads.
const LogCase logCases[] = {
    {"bare carriage returns become line ends",
        R"(printf 'frame=1 time=1.00 bitrate=x\rframe=2 time=2.00 bitrate=y\r'; printf 'last words\n')",
        "frame=1 time=1.00 bitrate=x\r\nframe=2 time=2.00 bitrate=y\r\nlast words\n"},
    {"carriage return ending one piece and line feed starting the next",
        R"(printf 'a\r'; sleep 0.5; printf '\nb')", "a\r\n\nb"},
    {"text after a NUL byte in the same piece is lost",
        R"(printf 'abc\000def'; sleep 0.5; printf 'ghi\n')", "abcghi\n"},
    {"a character split between two pieces is kept",
        R"(printf 'caf\303'; sleep 0.5; printf '\251 \344\270'; sleep 0.5; printf '\255\n')",
        "caf\u00e9 \u4e2d\n"},
    {"standard error arrives in the same stream", R"(echo out; echo err >&2; echo out2)",
        "out\nerr\nout2\n"},
    {"errors written with status 0 still succeed", R"(echo 'Error: something odd' >&2; exit 0)",
        "Error: something odd\n"},
};

INSTANTIATE_TEST_SUITE_P(Output, ScriptLog, ::testing::ValuesIn(logCases));

TEST_F(ScriptRunner, ResultFollowsTheExitStatus)
{
    EXPECT_FALSE(run("echo 'frame=1 time=1.00 x'; exit 1")) << "normal output does not help";
    EXPECT_FALSE(run("ulimit -c 0; echo dying; kill -SEGV $$; sleep 5"));
    EXPECT_TRUE(run("exit 0"));
    EXPECT_FALSE(state.hadErrors) << "a failing encoder is the run's to report, not the runner's";
    EXPECT_EQ(logBytes(), bom + utf16le("frame=1 time=1.00 x\ndying\n"));
}

TEST_F(ScriptRunner, MissingEncoderRecordsCreateProcessAndLogsNothing)
{
    const bool result = runner.runEncoder({programDir() + "Engine.dll", {}}, state, {});
    EXPECT_FALSE(result);
    EXPECT_TRUE(state.hadErrors);
    EXPECT_EQ(state.errorText, "Failed: CreateProcess");
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_FALSE(runner.isRunning());
}

TEST_F(ScriptRunner, EncoderThatIsNotExecutableCannotStart)
{
    const QString program = enginetest::writeScriptEncoder(programDir(), "exit 0");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(runner.runEncoder({program, {}}, state, {}));
    EXPECT_EQ(state.errorText, "Failed: CreateProcess");
}

TEST_F(ScriptRunner, StandardInputStaysOpenAndReceivesNothing)
{
    // cat ends at once on a closed input; on an open and silent one it waits until timeout
    // ends it with status 124.
    ASSERT_TRUE(run("timeout 1 cat; echo \"cat:$?\""));
    EXPECT_EQ(logBytes(), bom + utf16le("cat:124\n"));
}

TEST_F(ScriptRunner, ArgumentsReachTheEncoderWhole)
{
    const QString argvFile = dir.filePath("argv");
    const QByteArray script
        = "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + argvFile.toUtf8() + "'";
    const QStringList oddNames = {
        "with space.mov",
        "double \"quoted\".mov",
        "$(touch pwned).mov",
        "`touch pwned`.mov",
        "-leading-dash.mov",
        QString::fromUtf8("na\u00efve \u6771\u4eac.mov"),
        "new\nline.mov",
        "two  spaces\tand tab.mov",
        "single'quote;&|<>.mov",
    };
    for (const QString& name : oddNames) {
        const QString source = "/home/ann/Clips/" + name;
        const QString target = state.targetDir + name + ".avi";
        const EncoderInvocation invocation
            = buildEncoderInvocation(programDir(), source, target, " -f  avi -qscale 8 -g 12 ");
        enginetest::writeScriptEncoder(programDir(), script);
        ASSERT_TRUE(runner.runEncoder(invocation, state, {}));
        const QList<QByteArray> received = readAll(argvFile).split('\0');
        QStringList arguments;
        for (qsizetype i = 0; i + 1 < received.size(); ++i)
            arguments += QString::fromUtf8(received[i]);
        EXPECT_EQ(arguments,
            QStringList({"-i", source, "-f", "avi", "-qscale", "8", "-g", "12", target}));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
}

// The user presses Stop while the encoder hangs: the press arrives through the event loop
// that the job keeps running, and the whole process group ends, helpers included.
TEST_F(ScriptRunner, StopEndsTheWholeGroupAndCountsAsSuccess)
{
    onPiece = [this](const QString& text) {
        if (text.contains("ready"))
            QTimer::singleShot(0, [this] { state.requestStop(); });
    };
    const bool result = run("sleep 1000 & echo $! > '" + dir.filePath("helper").toUtf8()
        + "'; echo $$ > '" + dir.filePath("leader").toUtf8() + "'; echo ready; wait");
    EXPECT_TRUE(result);
    EXPECT_TRUE(state.stopRequested);
    EXPECT_TRUE(state.stopIssued);
    EXPECT_FALSE(state.hadErrors);
    ASSERT_GT(pidFrom("helper"), 0);
    EXPECT_FALSE(enginetest::processAlive(pidFrom("leader")));
    // The helper was reparented; its new parent reaps it, which may take a moment.
    EXPECT_TRUE(waitUntil([&] { return !enginetest::processAlive(pidFrom("helper")); }))
        << "the helper outlived the job";
}

TEST_F(ScriptRunner, EncoderIgnoringTerminationIsKilled)
{
    onPiece = [this](const QString& text) {
        if (text.contains("ready"))
            QTimer::singleShot(0, [this] { state.requestStop(); });
    };
    EXPECT_TRUE(run("trap '' TERM; echo ready; while :; do sleep 1; done"));
    EXPECT_TRUE(state.stopIssued);
}

// A Stop press that is noticed at once is served before the next poll cycle comes round.
TEST_F(ScriptRunner, NoticedStopIsServedAtOnce)
{
    bool issuedAtOnce = false;
    onPiece = [this, &issuedAtOnce](const QString& text) {
        if (!text.contains("ready"))
            return;
        QTimer::singleShot(0, [this, &issuedAtOnce] {
            state.requestStop();
            runner.noticeStop();
            issuedAtOnce = state.stopIssued;
        });
    };
    EXPECT_TRUE(run("echo ready; while :; do sleep 1; done"));
    EXPECT_TRUE(issuedAtOnce);
}

// One press gives one termination: a press already served does not end the next encoder.
TEST_F(ScriptRunner, ServedStopPressDoesNotEndTheNextJob)
{
    state.stopRequested = true;
    state.stopIssued = true;
    EXPECT_FALSE(run("sleep 0.3; echo finished; exit 3"));
    EXPECT_EQ(logBytes(), bom + utf16le("finished\n"));
}

TEST_F(ScriptRunner, AbortEndsTheJobAtOnce)
{
    onPiece = [this](const QString& text) {
        if (text.contains("ready"))
            QTimer::singleShot(0, [this] { runner.abortJob(); });
    };
    EXPECT_FALSE(run("echo $$ > '" + dir.filePath("leader").toUtf8()
        + "'; echo ready; while :; do sleep 1; done"));
    EXPECT_TRUE(runner.wasAborted());
    EXPECT_FALSE(runner.isRunning());
    EXPECT_FALSE(enginetest::processAlive(pidFrom("leader")));
    EXPECT_FALSE(state.stopIssued) << "an abort is not a Stop press";

    onPiece = nullptr;
    EXPECT_TRUE(run("exit 0"));
    EXPECT_FALSE(runner.wasAborted());
}

// The application quits (its last window closed) while a job runs: that ends every event
// loop, the job's too, and the encoder must not be left running.
TEST_F(ScriptRunner, ApplicationQuittingMidJobEndsTheEncoder)
{
    onPiece = [](const QString& text) {
        if (text.contains("ready"))
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    };
    EXPECT_FALSE(run("echo $$ > '" + dir.filePath("leader").toUtf8()
        + "'; echo ready; while :; do sleep 1; done"));
    EXPECT_TRUE(runner.wasAborted());
    EXPECT_FALSE(enginetest::processAlive(pidFrom("leader")));

    // Let the application's own loop take the quit, so that later tests can run loops again.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// A flood of output without any line end: it is handed on in pieces of at most 1024
// bytes and never piles up in memory. The log folder is missing, so the text is dropped and
// the job still succeeds.
TEST_F(ScriptRunner, FloodWithoutLineEndsStaysBounded)
{
    constexpr qint64 floodBytes = 64 * 1024 * 1024;
    state.targetDir = dir.filePath("missing") + u'/';
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    qint64 received = 0;
    qsizetype largestPiece = 0;
    const QString program = enginetest::writeScriptEncoder(
        programDir(), "head -c " + QByteArray::number(floodBytes) + " /dev/zero | tr '\\0' x");
    ASSERT_TRUE(runner.runEncoder({program, {}}, state, [&](const QString& text) {
        received += text.size();
        largestPiece = std::max(largestPiece, text.size());
    }));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(received, floodBytes);
    EXPECT_LE(largestPiece, EncoderJob::readPieceBytes);
    if (!builtWithAddressSanitizer) {
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "peak memory grew in KiB";
    }
    EXPECT_FALSE(QFile::exists(state.targetDir));
}

// A FIFO where the log should be would block a writer until some reader came.
TEST_F(ScriptRunner, LogThatCannotBeOpenedDoesNotStopTheJob)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
    EXPECT_TRUE(run("echo hello"));
    EXPECT_EQ(pieces.join(QString()), "hello\n") << "the progress parser still gets the text";
}

} // namespace
