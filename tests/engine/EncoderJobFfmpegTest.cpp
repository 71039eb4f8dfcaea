// Encoder jobs and a run with the real encoder: the program folder's Engine.dll, media made at
// test time.
#include "EngineTestHelpers.h"
#include "engine/BatchEngine.h"
#include "engine/EncoderCommandLine.h"
#include "engine/EncoderJob.h"
#include "engine/EncoderLog.h"
#include "presets/PresetCatalogue.h"
#include "support/MediaFixtures.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enginetest::JobEnd;
using enginetest::readAll;

const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");

const char* const catalogueXml = R"(<presets>
  <avi name="AVI" tag="avi">
    <videocodecs><c name="MPEG-4" tag="mpeg4"><q name="Good" command="-qscale 4"/></c></videocodecs>
    <audiocodecs><c name="MP2" tag="mp2"><q name="192" command="-ab 192000"/></c></audiocodecs>
  </avi>
</presets>)";

QString fromUtf16le(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

class FfmpegJob : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        media = new QTemporaryDir;
        ASSERT_TRUE(fixtures::makeVideo(sourcePath(), 2.0));
    }
    static void TearDownTestSuite() { delete media; }
    static QString sourcePath() { return media->filePath("holiday clip.mkv"); }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(targetDir()));
        ASSERT_TRUE(fixtures::writeFile(dir.filePath("presets.xml"), catalogueXml));
        ASSERT_TRUE(catalogue.load(dir.filePath("presets.xml")));
        settings.formatIndex = 0;
        settings.video = {true, false, 0, {0, "Good"}};
        settings.audio = {true, false, 0, {0, "192"}};
    }

    QString targetDir() const { return dir.filePath("out") + u'/'; }
    QString logPath() const { return targetDir() + "PelloraMediaConverter.log"; }
    QString logText() const { return fromUtf16le(readAll(logPath()).mid(2)); }
    QString options() const { return buildEncoderArguments(catalogue, settings); }

    EncoderInvocation invocationFor(const QString& source, const QString& target) const
    {
        return buildEncoderInvocation(programDir, source, target, options());
    }

    // Runs one job to its end, its text appended to the log in the target folder.
    JobEnd run(const EncoderInvocation& invocation,
        const std::function<void(EncoderJob&, const QString&)>& onPiece = {})
    {
        EncoderLog log(targetDir());
        return enginetest::runJob(invocation, &log, onPiece);
    }

    static inline QTemporaryDir* media = nullptr;
    QTemporaryDir dir;
    PresetCatalogue catalogue;
    EncoderSettings settings;
};

// A run of two files, one after the other, as the window makes it: both converted, both
// bars moving with the encoder's clock-form positions, one log holding the encoders' text.
// The files take the encoder a few seconds each, so that it reports positions between its
// first report and its last (a piece of output is read for its first position only).
TEST_F(FfmpegJob, RunConvertsLogsAndReportsProgress)
{
    BatchPlan plan;
    plan.programDir = programDir;
    plan.options = options();
    plan.targetDir = targetDir();
    plan.extension = QStringLiteral("avi");
    for (const QString name : {"first.mkv", "second.mkv"}) {
        const QString source = dir.filePath(name);
        ASSERT_TRUE(fixtures::makeLongVideo(source, 6));
        plan.jobs.append({source, 6});
        plan.listedSources.append(source);
    }

    BatchEngine engine;
    QList<int> jobPercents[2];
    QList<int> runPercents[2];
    QObject::connect(&engine, &BatchEngine::progressChanged, [&](int job, int jobPercent, int run) {
        jobPercents[job] << jobPercent;
        runPercents[job] << run;
    });
    QList<std::optional<JobOutcome>> outcomes(2);
    QObject::connect(&engine, &BatchEngine::jobFinished,
        [&](int job, JobOutcome outcome) { outcomes[job] = outcome; });
    bool ended = false;
    QObject::connect(&engine, &BatchEngine::finished, [&] { ended = true; });
    engine.start(plan);
    ASSERT_TRUE(waitUntil([&] { return ended; }, 120000));

    EXPECT_EQ(
        outcomes, QList<std::optional<JobOutcome>>({JobOutcome::Converted, JobOutcome::Converted}));
    EXPECT_GT(QFileInfo(targetDir() + "first.avi").size(), 0);
    EXPECT_GT(QFileInfo(targetDir() + "second.avi").size(), 0);
    // How far the run's bar got while each file converted.
    int runReached[2] = {};
    for (int job : {0, 1}) {
        ASSERT_FALSE(jobPercents[job].isEmpty()) << "the clock-form positions move the bar";
        EXPECT_GT(*std::max_element(jobPercents[job].begin(), jobPercents[job].end()), 0);
        runReached[job] = *std::max_element(runPercents[job].begin(), runPercents[job].end());
    }
    EXPECT_GT(runReached[0], 0);
    EXPECT_LE(runReached[0], 50) << "the first file is half of the run";
    EXPECT_GT(runReached[1], 50);
    EXPECT_FALSE(engine.state().hadErrors);

    const QByteArray log = readAll(logPath());
    ASSERT_TRUE(log.startsWith("\xFF\xFE"));
    const QString text = logText();
    EXPECT_TRUE(text.startsWith("ffmpeg version")) << "nothing of the program's own before it";
    EXPECT_EQ(text.count(QRegularExpression("(^|\n)ffmpeg version")), 2)
        << "the second encoder's text follows the first's on a line of its own, nothing between";
    EXPECT_FALSE(text.contains(QChar(0xFEFF))) << "one byte-order mark, at the start";
    EXPECT_FALSE(text.contains(QRegularExpression("\r(?!\n)"))) << "every report is a line";
    EXPECT_GE(text.count(QRegularExpression("time=[^\r\n]*\r\n")), 2);
}

TEST_F(FfmpegJob, FailingConversionsFail)
{
    EXPECT_EQ(run(invocationFor(dir.filePath("no such file.mkv"), targetDir() + "a.avi")),
        JobEnd::Failed);

    settings.formatIndex = -1; // the target is then taken for the format name
    EXPECT_EQ(run(invocationFor(sourcePath(), targetDir() + "b.avi")), JobEnd::Failed);
    EXPECT_TRUE(logText().contains("no such file.mkv")) << "the encoder's complaints are logged";
}

// Stop while the encoder works: it is asked to end (and closes its file), and the job
// counts as succeeded.
TEST_F(FfmpegJob, StopEndsTheEncoderAndSucceeds)
{
    EncoderInvocation invocation = invocationFor(sourcePath(), targetDir() + "stopped.avi");
    invocation.arguments.prepend("-re"); // read at the clip's own pace, so that it lasts
    bool pressed = false;                // one press, at the first progress report
    EXPECT_EQ(run(invocation,
                  [&](EncoderJob& job, const QString& text) {
                      if (!pressed && text.contains("time=")) {
                          pressed = true;
                          EXPECT_TRUE(job.stop());
                      }
                  }),
        JobEnd::Succeeded);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(logText().contains("signal 15")) << "ended by the termination request, not killed";
}

} // namespace
