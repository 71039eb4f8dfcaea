// The batch engine without any window: small scripts stand in for the encoder where a fault
// or a timing is needed, the real ffmpeg where the output matters.
#include "engine/BatchEngine.h"
#include "EngineTestHelpers.h"
#include "engine/EncoderCommandLine.h"
#include "support/MediaFixtures.h"
#include "support/RunTraces.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enginetest::readAll;

// Each script gets the source as $2 and the file to write as its last argument; these
// lines name them and record the script's process id under the source's file name.
const QByteArray scriptPrologue = R"(source=$2; for target; do :; done
name=$(basename "$source")
echo $$ > "$WORK/pid.$name"
)";

class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(programDir()));
        ASSERT_TRUE(QDir().mkpath(targetDir()));
        ASSERT_TRUE(QDir().mkpath(work.filePath("sources")));
        QObject::connect(&engine, &BatchEngine::jobStarted, [this](int job) { started << job; });
        QObject::connect(&engine, &BatchEngine::jobFinished,
            [this](int job, JobOutcome outcome) { outcomes[job] = outcome; });
        QObject::connect(&engine, &BatchEngine::finished, [this] { ended = true; });
    }

    QString programDir() const { return work.filePath("program") + u'/'; }
    QString targetDir() const { return work.filePath("out") + u'/'; }

    // Sources with the given names (their content is their name) and a plan for them.
    BatchPlan plan(const QStringList& names, int simultaneous)
    {
        BatchPlan plan;
        plan.programDir = programDir();
        plan.options = QStringLiteral(" -f  test ");
        plan.targetDir = targetDir();
        plan.extension = QStringLiteral("out");
        plan.simultaneous = simultaneous;
        for (const QString& name : names) {
            const QString source = work.filePath("sources/" + name);
            EXPECT_TRUE(fixtures::writeFile(source, name.toUtf8()));
            plan.jobs.append({source, 10});
            plan.listedSources.append(source);
        }
        outcomes = QList<std::optional<JobOutcome>>(names.size());
        return plan;
    }

    void useScript(const QByteArray& body)
    {
        const QByteArray script = "WORK='" + work.path().toUtf8() + "'\n" + scriptPrologue + body;
        ASSERT_FALSE(enginetest::writeScriptEncoder(programDir(), script).isEmpty());
    }

    qint64 pidOf(const QString& name) const
    {
        return readAll(work.filePath("pid." + name)).trimmed().toLongLong();
    }

    bool waitForEncoders(const QStringList& names)
    {
        return waitUntil([&] {
            return std::all_of(names.begin(), names.end(),
                [&](const QString& name) { return enginetest::processAlive(pidOf(name)); });
        });
    }

    // Waits until the encoders of these files have ended (each is asked to end at once, and
    // it ends when the system next runs it).
    bool waitForEncodersToEnd(const QStringList& names)
    {
        return waitUntil([&] {
            return std::none_of(names.begin(), names.end(),
                [&](const QString& name) { return enginetest::processAlive(pidOf(name)); });
        });
    }

    bool waitForEnd()
    {
        return waitUntil([this] { return ended; }, 120000);
    }

    QTemporaryDir work;
    BatchEngine engine;
    QList<int> started;
    QList<std::optional<JobOutcome>> outcomes;
    bool ended = false;
};

// One process that waits until it is ended, like an encoder on a long file. (A shell loop
// would start a new process every turn, and a shell caught starting one while the group is
// suspended waits in state D, not T, until the group is continued.)
const QByteArray hangUntilStopped = "echo ready; exec sleep 100000";

TEST_F(Batch, NeverRunsMoreEncodersThanAskedAndUsesThemAll)
{
    // Each encoder counts the encoders alive halfway through its own second of work.
    useScript(R"(touch "$WORK/running.$$"; sleep 0.5
ls "$WORK" | grep -c '^running\.' >> "$WORK/counts"; sleep 0.5
rm "$WORK/running.$$"; printf done > "$target")");
    engine.start(plan({"a", "b", "c", "d", "e"}, 2));
    ASSERT_TRUE(waitForEnd());

    QList<int> counts;
    for (const QByteArray& line : readAll(work.filePath("counts")).split('\n')) {
        if (!line.isEmpty())
            counts << line.toInt();
    }
    ASSERT_EQ(counts.size(), 5);
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 2);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 2) << "two encoders ran at once";
    EXPECT_EQ(started, QList<int>({0, 1, 2, 3, 4})) << "files start in list order";
    for (const QString name : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(readAll(targetDir() + name + ".out"), "done") << name.toStdString();
    EXPECT_FALSE(engine.state().hadErrors);
}

TEST_F(Batch, StopEndsEveryRunningEncoderAndTheRunGoesOn)
{
    useScript(hangUntilStopped);
    engine.start(plan({"a", "b", "c"}, 2));
    ASSERT_TRUE(waitForEncoders({"a", "b"}));
    engine.requestStop();
    ASSERT_TRUE(waitForEncoders({"c"})) << "the run goes on with the next file";
    EXPECT_TRUE(waitForEncodersToEnd({"a", "b"}));
    engine.requestStop();
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(engine.state().stopRequested);
    EXPECT_FALSE(engine.state().hadErrors);
    for (const auto& outcome : outcomes)
        EXPECT_EQ(outcome, JobOutcome::Converted) << "a stopped file counts as converted";
}

TEST_F(Batch, PauseStopsTheEncodersUntilResumedAndStopStillEndsThem)
{
    useScript(hangUntilStopped);
    engine.start(plan({"a", "b", "c"}, 2));
    ASSERT_TRUE(waitForEncoders({"a", "b"}));

    engine.setPaused(true);
    for (const QString name : {"a", "b"}) {
        EXPECT_TRUE(waitUntil([&] { return runs::processState(pidOf(name)) == 'T'; }))
            << name.toStdString() << " was not stopped";
    }
    engine.setPaused(false);
    for (const QString name : {"a", "b"}) {
        EXPECT_TRUE(waitUntil([&] {
            const char state = runs::processState(pidOf(name));
            return state != 'T' && state != 0;
        })) << name.toStdString()
            << " was not continued";
    }

    engine.setPaused(true);
    ASSERT_TRUE(waitUntil([&] { return runs::processState(pidOf("a")) == 'T'; }));
    EXPECT_EQ(engine.runningJobs(), 2);
    EXPECT_TRUE(QFile::exists(work.filePath("pid.a")));
    EXPECT_FALSE(QFile::exists(work.filePath("pid.c"))) << "no file starts while paused";
    engine.requestStop(); // a stopped process must be continued to act on the request
    ASSERT_TRUE(waitForEncoders({"c"}));
    EXPECT_TRUE(waitForEncodersToEnd({"a", "b"}));
    engine.requestStop();
    ASSERT_TRUE(waitForEnd());
}

TEST_F(Batch, AbortWhilePausedLeavesNoEncoder)
{
    useScript(hangUntilStopped);
    engine.start(plan({"a", "b"}, 2));
    ASSERT_TRUE(waitForEncoders({"a", "b"}));
    engine.setPaused(true);
    ASSERT_TRUE(waitUntil([&] { return runs::processState(pidOf("b")) == 'T'; }));
    engine.abort();
    EXPECT_FALSE(enginetest::processAlive(pidOf("a")));
    EXPECT_FALSE(enginetest::processAlive(pidOf("b")));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(ended) << "an aborted run has no report";
}

TEST_F(Batch, AFailingJobFailsOnlyItsOwnFile)
{
    useScript(R"(case $name in
  crash) kill -SEGV $$ ;;
  garbage) head -c 3000 /dev/urandom; exit 1 ;;
esac
sleep 0.3; printf ok > "$target")");
    engine.start(plan({"a", "crash", "b", "garbage", "c"}, 2));
    ASSERT_TRUE(waitForEnd());
    const QList<std::optional<JobOutcome>> expected{JobOutcome::Converted, JobOutcome::Failed,
        JobOutcome::Converted, JobOutcome::Failed, JobOutcome::Converted};
    EXPECT_EQ(outcomes, expected);
    EXPECT_TRUE(engine.state().hadErrors);
    EXPECT_EQ(engine.state().errorText, QString::fromUtf8(BatchEngine::failedConversionText));
    EXPECT_FALSE(QFile::exists(targetDir() + "crash.out")) << "a failed job leaves no partial file";
}

TEST_F(Batch, AFileThatVanishedIsSkippedAndOneThatCannotStartFails)
{
    BatchPlan files = plan({"here", "gone"}, 1);
    ASSERT_TRUE(QFile::remove(files.jobs[1].source));
    // No encoder in the program folder: "here" cannot start.
    engine.start(files);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(outcomes[0], JobOutcome::Failed);
    EXPECT_EQ(outcomes[1], JobOutcome::Skipped);
    EXPECT_EQ(started, QList<int>({0})) << "a vanished file does not start";
    EXPECT_FALSE(QFile::exists(targetDir() + "PelloraMediaConverter.log"))
        << "nothing ran, nothing logged";
    EXPECT_TRUE(engine.state().hadErrors);
    EXPECT_EQ(engine.state().errorText, QString::fromUtf8(BatchEngine::failedConversionText))
        << "the report's text for a file that failed, whatever step failed";
}

// One press, one termination: a file that starts after Stop was pressed runs to its own end.
TEST_F(Batch, StopEndsOnlyTheEncodersRunningWhenPressed)
{
    useScript(R"(case $name in
  first) echo ready; exec sleep 100000 ;;
  *) sleep 0.3; echo finished; exit 3 ;;
esac)");
    engine.start(plan({"first", "second"}, 1));
    ASSERT_TRUE(waitForEncoders({"first"}));
    engine.requestStop();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(outcomes[0], JobOutcome::Converted) << "a stopped file counts as converted";
    EXPECT_EQ(outcomes[1], JobOutcome::Failed) << "the second encoder's own status counts";
    EXPECT_TRUE(runs::logText(targetDir() + "PelloraMediaConverter.log").contains("finished"));
}

TEST_F(Batch, ConcurrentJobsWriteWholeLinesToTheOneLog)
{
    // Every line is written in two pieces with a pause between them.
    useScript(R"(i=0; while [ $i -lt 40 ]; do
  printf '%s line %d begins' "$name" $i; sleep 0.01; printf ' and ends\n'; i=$((i+1))
done; printf ok > "$target")");
    engine.start(plan({"first", "second", "third"}, 3));
    ASSERT_TRUE(waitForEnd());

    const QByteArray bytes = readAll(targetDir() + "PelloraMediaConverter.log");
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(bytes.indexOf("\xFF\xFE", 2), -1) << "one byte-order mark";
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 120);
    static const QRegularExpression whole(
        QStringLiteral("^(first|second|third) line [0-9]+ begins and ends$"));
    for (const QString& line : lines)
        EXPECT_TRUE(whole.match(line).hasMatch()) << line.toStdString();
}

TEST_F(Batch, TargetsThatCoincideWithinARunGetTheNextFreeName)
{
    useScript(R"(printf '%s' "$name" > "$target")");
    BatchPlan files = plan({"clip.mkv", "clip.webm", "Clip.avi"}, 2);
    // Left by an earlier run: replaced as before.
    ASSERT_TRUE(fixtures::writeFile(targetDir() + "clip.out", "earlier run"));
    engine.start(files);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(readAll(targetDir() + "clip.out"), "clip.mkv");
    EXPECT_EQ(readAll(targetDir() + "clip (2).out"), "clip.webm");
    EXPECT_EQ(readAll(targetDir() + "Clip (3).out"), "Clip.avi")
        << "names that differ only in case are one file on many file systems";
    EXPECT_EQ(engine.targetOf(1), targetDir() + "clip (2).out");
    EXPECT_FALSE(engine.state().hadErrors);
}

TEST_F(Batch, NeverWritesThroughALinkPlantedAtTheTargetOrTheLog)
{
    const QString victim = work.filePath("victim.txt");
    ASSERT_TRUE(fixtures::writeFile(victim, "precious"));
    ASSERT_TRUE(QFile::link(victim, targetDir() + "PelloraMediaConverter.log"));
    // The encoder itself plants a link at the target's name once the old target is gone.
    useScript(R"(ln -s ")" + victim.toUtf8()
        + R"(" "$WORK/out/$name.out"; printf converted > "$target")");
    engine.start(plan({"a"}, 1));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(outcomes[0], JobOutcome::Converted);
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_FALSE(QFileInfo(targetDir() + "a.out").isSymLink());
    EXPECT_EQ(readAll(targetDir() + "a.out"), "converted");
    EXPECT_TRUE(QFileInfo(targetDir() + "PelloraMediaConverter.log").isSymLink())
        << "a link at the log's name is left alone";
}

TEST_F(Batch, AListedSourceAtATargetNameIsNeverTouched)
{
    useScript(R"(printf '%s' "$name" > "$target")");
    // The second file's target is the third file, which the list holds too.
    BatchPlan files = plan({"a.mkv"}, 1);
    const QString listedInTarget = targetDir() + "b.out";
    ASSERT_TRUE(fixtures::writeFile(listedInTarget, "a listed source"));
    const QString second = work.filePath("sources/b.mkv");
    ASSERT_TRUE(fixtures::writeFile(second, "b"));
    files.jobs.append({second, 10});
    files.jobs.append({listedInTarget, 10});
    files.listedSources << second << listedInTarget;
    // The fourth file's target is where a listed link points.
    const QString linkedInTarget = targetDir() + "c.out";
    ASSERT_TRUE(fixtures::writeFile(linkedInTarget, "a linked source"));
    const QString link = work.filePath("sources/alias.mkv");
    ASSERT_TRUE(QFile::link(linkedInTarget, link));
    const QString fourth = work.filePath("sources/c.mkv");
    ASSERT_TRUE(fixtures::writeFile(fourth, "c"));
    files.jobs.append({fourth, 10});
    files.listedSources << link << fourth;
    outcomes.resize(4);
    engine.start(files);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(outcomes[1], JobOutcome::Failed);
    EXPECT_EQ(readAll(listedInTarget), "a listed source");
    EXPECT_EQ(outcomes[3], JobOutcome::Failed);
    EXPECT_EQ(readAll(link), "a linked source");
}

// The real encoder, two at a time, with progress reported for both files.
TEST_F(Batch, RealEncoderConvertsTwoFilesAtOnce)
{
    ASSERT_TRUE(QFile::link(PELLORA_FFMPEG, programDir() + QString::fromUtf16(encoderFileName)));
    BatchPlan files;
    files.programDir = programDir();
    files.options = QStringLiteral(" -f  wav ");
    files.targetDir = targetDir();
    files.extension = QStringLiteral("wav");
    files.simultaneous = 2;
    for (const QString name : {"one.ogg", "two.ogg"}) {
        const QString source = work.filePath("sources/" + name);
        ASSERT_TRUE(fixtures::makeAudio(source, 3));
        files.jobs.append({source, 3});
        files.listedSources.append(source);
    }
    outcomes.resize(2);
    QSet<int> progressed;
    int lastRunPercent = 0;
    QObject::connect(&engine, &BatchEngine::progressChanged, [&](int job, int, int runPercent) {
        progressed.insert(job);
        lastRunPercent = runPercent;
    });
    engine.start(files);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(
        outcomes, QList<std::optional<JobOutcome>>({JobOutcome::Converted, JobOutcome::Converted}));
    EXPECT_EQ(progressed, QSet<int>({0, 1}));
    EXPECT_GE(lastRunPercent, 50);
    for (const QString name : {"one.wav", "two.wav"})
        EXPECT_GT(QFileInfo(targetDir() + name).size(), 1000) << name.toStdString();
    EXPECT_TRUE(
        QDir(targetDir()).entryList({".pellora-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
        << "the run's private folder is gone";
}

} // namespace
