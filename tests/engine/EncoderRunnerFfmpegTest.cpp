// The runner with the real encoder: the program folder's Engine.dll, media made at test time.
#include "EngineTestHelpers.h"
#include "engine/EncoderCommandLine.h"
#include "engine/EncoderRunner.h"
#include "engine/ProgressParser.h"
#include "presets/PresetCatalogue.h"
#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using enginetest::readAll;
using enginetest::utf16le;

// The folder path ends with a slash, like the target folders the tests hand on.
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");

// One format with one video codec and one audio codec, each with a single quality, so SetUp can
// pick index 0 and the quality names "Good" and "192".
const char* const catalogueXml = R"(<presets>
  <avi name="AVI" tag="avi">
    <videocodecs><c name="MPEG-4" tag="mpeg4"><q name="Good" command="-qscale 4"/></c></videocodecs>
    <audiocodecs><c name="MP2" tag="mp2"><q name="192" command="-ab 192000"/></c></audiocodecs>
  </avi>
</presets>)";

// Reads the bytes as 16-bit units in the host's own order; an odd last byte is dropped by the
// halving.
QString fromUtf16le(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

class FfmpegRunner : public ::testing::Test {
protected:
    // One two-second source clip is made once for the whole suite and shared by every test, then
    // deleted in TearDownTestSuite.
    static void SetUpTestSuite()
    {
        media = new QTemporaryDir;
        ASSERT_TRUE(fixtures::makeVideo(sourcePath(), 2.0));
    }
    static void TearDownTestSuite() { delete media; }
    static QString sourcePath() { return media->filePath("holiday clip.mkv"); }

    // Each test gets a fresh folder, an empty "out" target folder and a freshly loaded catalogue,
    // so logs and outputs never carry over between tests.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
        state.targetDir = dir.filePath("out") + u'/';
        ASSERT_TRUE(fixtures::writeFile(dir.filePath("presets.xml"), catalogueXml));
        ASSERT_TRUE(catalogue.load(dir.filePath("presets.xml")));
        settings.formatIndex = 0;
        settings.video = {true, false, 0, {0, "Good"}};
        settings.audio = {true, false, 0, {0, "192"}};
    }

    EncoderInvocation invocationFor(const QString& source, const QString& target) const
    {
        return buildEncoderInvocation(
            programDir, source, target, buildEncoderArguments(catalogue, settings));
    }

    // Runs one job and moves the bars the way the main window does.
    bool run(const EncoderInvocation& invocation)
    {
        // Each piece goes first to onPiece, then to parseProgress with the run's times; a bar
        // moves only when the update carries a value for it.
        return runner.runEncoder(invocation, state, [this](const QString& text) {
            if (onPiece)
                onPiece(text);
            const ProgressUpdate update
                = parseProgress(text, state.curSeconds, state.totalSeconds, state.doneSeconds);
            if (update.current)
                currentBar = shownBarPosition(*update.current);
            if (update.overall)
                overallBar = shownBarPosition(*update.overall);
        });
    }

    QString logPath() const { return state.targetDir + "PelloraMediaConverter.log"; }

    static inline QTemporaryDir* media = nullptr;
    QTemporaryDir dir;
    PresetCatalogue catalogue;
    EncoderSettings settings;
    RunState state;
    EncoderRunner runner;
    int currentBar = 0;
    int overallBar = 0;
    std::function<void(const QString&)> onPiece;
};

TEST_F(FfmpegRunner, ConvertsLogsAndReportsProgress)
{
    // The clip counts as 2 s of a 4 s run: the first job can fill the overall bar to at most 50,
    // and with doneSeconds at 2 the second job pushes it past 50.
    state.curSeconds = 2;
    state.totalSeconds = 4;
    const QString target = state.targetDir + "holiday clip.avi";
    ASSERT_TRUE(run(invocationFor(sourcePath(), target)));
    EXPECT_GT(QFileInfo(target).size(), 0);
    EXPECT_GT(currentBar, 0) << "the clock-form positions move the bar";
    EXPECT_GT(overallBar, 0);
    EXPECT_LE(overallBar, 50);

    const QByteArray firstLog = readAll(logPath());
    ASSERT_TRUE(firstLog.startsWith("\xFF\xFE"));
    const QString text = fromUtf16le(firstLog.mid(2));
    EXPECT_TRUE(text.startsWith("ffmpeg version")) << "nothing of the program's own before it";
    EXPECT_FALSE(text.contains(QChar(0xFEFF)));
    // The pattern matches a carriage return not followed by a line feed, so any match is a report
    // left unconverted.
    EXPECT_FALSE(text.contains(QRegularExpression("\r(?!\n)"))) << "every report is a line";
    EXPECT_GE(text.count(QRegularExpression("time=[^\r\n]*\r\n")), 1);

    // A second job into the same folder appends directly: no byte-order mark, no separator.
    state.doneSeconds = 2;
    ASSERT_TRUE(run(invocationFor(sourcePath(), state.targetDir + "second.avi")));
    const QByteArray bothLogs = readAll(logPath());
    ASSERT_TRUE(bothLogs.startsWith(firstLog));
    EXPECT_TRUE(bothLogs.mid(firstLog.size()).startsWith(utf16le("ffmpeg version")));
    EXPECT_GT(overallBar, 50);
    EXPECT_FALSE(state.hadErrors);
}

TEST_F(FfmpegRunner, FailingConversionsReturnFalse)
{
    // The encoder cannot open the missing source and exits with an error status.
    EXPECT_FALSE(run(invocationFor(dir.filePath("no such file.mkv"), state.targetDir + "a.avi")));

    settings.formatIndex = -1; // the target is then taken for the format name
    EXPECT_FALSE(run(invocationFor(sourcePath(), state.targetDir + "b.avi")));
    EXPECT_FALSE(state.hadErrors) << "the run, not the runner, records these";
    EXPECT_TRUE(QFile::exists(logPath()));
}

// Stop while the encoder works: it is asked to end (and closes its file), and the job
// counts as succeeded.
TEST_F(FfmpegRunner, StopEndsTheEncoderAndSucceeds)
{
    EncoderInvocation invocation = invocationFor(sourcePath(), state.targetDir + "stopped.avi");
    invocation.arguments.prepend("-re"); // read at the clip's own pace, so that it lasts
    bool pressed = false;                // one press, at the first progress report
    onPiece = [&](const QString& text) {
        if (!pressed && text.contains("time=")) {
            pressed = true;
            // The zero-delay timer fires on a later pass of the event loop the job keeps running,
            // so the press arrives as a user's would and not from inside the output handler; the
            // flag keeps it to one press.
            QTimer::singleShot(0, [this] { state.requestStop(); });
        }
    };
    EXPECT_TRUE(run(invocation));
    EXPECT_TRUE(state.stopIssued);
    EXPECT_FALSE(state.hadErrors);
    // Signal 15 is SIGTERM, so the encoder reports the termination request in its own output.
    EXPECT_TRUE(fromUtf16le(readAll(logPath()).mid(2)).contains("signal 15"))
        << "ended by the termination request, not killed";
}

} // namespace
