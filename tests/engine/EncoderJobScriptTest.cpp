// One encoder job against small shell scripts standing in for the encoder: faults that the
// real encoder cannot be made to show on demand.
#include "EngineTestHelpers.h"
#include "engine/EncoderJob.h"
#include "engine/EncoderLog.h"
#include "support/Sanitizers.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using enginetest::JobEnd;
using enginetest::readAll;
using enginetest::utf16le;

const QByteArray bom = "\xFF\xFE";

class ScriptJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(targetDir()));
    }

    QString programDir() const { return dir.filePath("program files") + u'/'; }
    QString targetDir() const { return dir.filePath("out") + u'/'; }
    QString logPath() const { return targetDir() + "PelloraMediaConverter.log"; }
    QByteArray logBytes() const { return readAll(logPath()); }

    // Runs the script as the encoder to its end, its text appended to the log in the target
    // folder as a run appends it. Every piece of text handed on is kept in `pieces`, and
    // onPiece (when set) gets the job and each piece.
    JobEnd run(const QByteArray& script, const QStringList& arguments = {})
    {
        const QString program = enginetest::writeScriptEncoder(programDir(), script);
        EXPECT_FALSE(program.isEmpty());
        return runInvocation({program, arguments});
    }

    JobEnd runInvocation(const EncoderInvocation& invocation)
    {
        EncoderLog log(targetDir());
        return enginetest::runJob(invocation, &log, [this](EncoderJob& job, const QString& text) {
            pieces += text;
            if (onPiece)
                onPiece(job, text);
        });
    }

    // Reads the id a script wrote to a file, 0 when there is none.
    qint64 pidFrom(const QString& name) const
    {
        return readAll(dir.filePath(name)).trimmed().toLongLong();
    }

    // The script line that records its process id in the file "leader".
    QByteArray recordLeader() const
    {
        return "echo $$ > '" + dir.filePath("leader").toUtf8() + "'; ";
    }

    QTemporaryDir dir;
    QStringList pieces;
    std::function<void(EncoderJob&, const QString&)> onPiece;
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

class ScriptLog : public ScriptJob, public ::testing::WithParamInterface<LogCase> { };

TEST_P(ScriptLog, LogHoldsTheDecodedFixedText)
{
    ASSERT_EQ(run(GetParam().script), JobEnd::Succeeded);
    EXPECT_EQ(logBytes(), bom + utf16le(QString::fromUtf8(GetParam().logged)));
    EXPECT_EQ(pieces.join(QString()), QString::fromUtf8(GetParam().logged))
        << "the progress parser gets the same text as the log";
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

TEST_F(ScriptJob, ResultFollowsTheExitStatus)
{
    EXPECT_EQ(run("echo 'frame=1 time=1.00 x'; exit 1"), JobEnd::Failed)
        << "normal output does not help";
    EXPECT_EQ(run("ulimit -c 0; echo dying; kill -SEGV $$; sleep 5"), JobEnd::Failed);
    EXPECT_EQ(run("exit 0"), JobEnd::Succeeded);
    EXPECT_EQ(logBytes(), bom + utf16le("frame=1 time=1.00 x\ndying\n"))
        << "each job appends to the one log";
}

TEST_F(ScriptJob, MissingOrNonExecutableEncoderCannotStart)
{
    EncoderJob missing;
    EXPECT_FALSE(missing.start({programDir() + "Engine.dll", {}}));
    EXPECT_FALSE(missing.isRunning());

    const QString program = enginetest::writeScriptEncoder(programDir(), "exit 0");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(runInvocation({program, {}}), JobEnd::NotStarted);
}

TEST_F(ScriptJob, StandardInputStaysOpenAndReceivesNothing)
{
    // cat ends at once on a closed input; on an open and silent one it waits until timeout
    // ends it with status 124.
    ASSERT_EQ(run("timeout 1 cat; echo \"cat:$?\""), JobEnd::Succeeded);
    EXPECT_EQ(logBytes(), bom + utf16le("cat:124\n"));
}

TEST_F(ScriptJob, ArgumentsReachTheEncoderWhole)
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
    enginetest::writeScriptEncoder(programDir(), script);
    for (const QString& name : oddNames) {
        const QString source = "/home/ann/Clips/" + name;
        const QString target = targetDir() + name + ".avi";
        ASSERT_EQ(runInvocation(buildEncoderInvocation(
                      programDir(), source, target, " -f  avi -qscale 8 -g 12 ")),
            JobEnd::Succeeded);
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

// Stop while the encoder hangs: the whole process group ends, helpers included, and the job
// counts as succeeded.
TEST_F(ScriptJob, StopEndsTheWholeGroupAndCountsAsSuccess)
{
    onPiece = [](EncoderJob& job, const QString& text) {
        if (text.contains("ready")) {
            EXPECT_TRUE(job.stop());
        }
    };
    EXPECT_EQ(run("sleep 1000 & echo $! > '" + dir.filePath("helper").toUtf8() + "'; "
                  + recordLeader() + "echo ready; wait"),
        JobEnd::Succeeded);
    ASSERT_GT(pidFrom("helper"), 0);
    EXPECT_FALSE(enginetest::processAlive(pidFrom("leader")));
    // The helper was reparented; its new parent reaps it, which may take a moment.
    EXPECT_TRUE(waitUntil([&] { return !enginetest::processAlive(pidFrom("helper")); }))
        << "the helper outlived the job";
}

TEST_F(ScriptJob, EncoderIgnoringTerminationIsKilled)
{
    onPiece = [](EncoderJob& job, const QString& text) {
        if (text.contains("ready")) {
            EXPECT_TRUE(job.stop());
        }
    };
    EXPECT_EQ(run(recordLeader() + "trap '' TERM; echo ready; while :; do sleep 1; done"),
        JobEnd::Succeeded);
    EXPECT_FALSE(enginetest::processAlive(pidFrom("leader")));
}

TEST_F(ScriptJob, AbortEndsTheEncoderAtOnceWithoutAnEnd)
{
    onPiece = [](EncoderJob& job, const QString& text) {
        if (text.contains("ready"))
            QTimer::singleShot(0, &job, [&job] { job.abort(); });
    };
    EXPECT_EQ(run(recordLeader() + "echo ready; while :; do sleep 1; done"), JobEnd::Aborted);
    EXPECT_FALSE(enginetest::processAlive(pidFrom("leader")));
}

// The window closes, or the application quits, while an encoder works: its job is deleted,
// and the encoder must not be left running.
TEST_F(ScriptJob, DeletingARunningJobEndsItsEncoder)
{
    auto job = std::make_unique<EncoderJob>();
    bool ready = false;
    QObject::connect(job.get(), &EncoderJob::output,
        [&](const QString& text) { ready = ready || text.contains("ready"); });
    ASSERT_TRUE(job->start({enginetest::writeScriptEncoder(programDir(),
                                recordLeader() + "echo ready; while :; do sleep 1; done"),
        {}}));
    ASSERT_TRUE(waitUntil([&] { return ready; }));
    const qint64 leader = pidFrom("leader");
    ASSERT_TRUE(enginetest::processAlive(leader));
    job.reset();
    EXPECT_FALSE(enginetest::processAlive(leader));
}

// A flood of output without any line end: it is handed on in pieces of at most 1024
// bytes and never piles up in memory. The log folder is missing, so the text is dropped and
// the job still succeeds.
TEST_F(ScriptJob, FloodWithoutLineEndsStaysBounded)
{
    constexpr qint64 floodBytes = 64 * 1024 * 1024;
    const QString missingFolder = dir.filePath("missing") + u'/';
    EncoderLog log(missingFolder);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    qint64 received = 0;
    qsizetype largestPiece = 0;
    const QString program = enginetest::writeScriptEncoder(
        programDir(), "head -c " + QByteArray::number(floodBytes) + " /dev/zero | tr '\\0' x");
    ASSERT_EQ(enginetest::runJob({program, {}}, &log,
                  [&](EncoderJob&, const QString& text) {
                      received += text.size();
                      largestPiece = std::max(largestPiece, text.size());
                  }),
        JobEnd::Succeeded);
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(received, floodBytes);
    EXPECT_LE(largestPiece, EncoderJob::readPieceBytes);
    if (!builtWithAddressSanitizer) {
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "peak memory grew in KiB";
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

// A FIFO where the log should be would block a writer until some reader came.
TEST_F(ScriptJob, LogThatCannotBeOpenedDoesNotStopTheJob)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);
    EXPECT_EQ(run("echo hello"), JobEnd::Succeeded);
    EXPECT_EQ(pieces.join(QString()), "hello\n") << "the progress parser still gets the text";
}

} // namespace
