// Conversion through an encoder job (its text read for progress and logged, as a run does)
// against the same encoder run directly, and the time from a Stop press to the encoder's end.
// Prints a small table of ratios and times.
#include "engine/EncoderCommandLine.h"
#include "engine/EncoderJob.h"
#include "engine/EncoderLog.h"
#include "engine/ProgressParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

// Rounds of the job-against-direct comparison, and separate runs for the Stop timing.
constexpr int conversionRounds = 5;
constexpr int stopRounds = 20;
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");
// One options string used by every invocation here: the job runs, the direct runs and the Stop
// runs.
const QString options = QStringLiteral(" -f  avi -vcodec mpeg4 -qscale 4 -acodec mp2 -ab 192000 ");

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Middle value for an odd count, mean of the two middle ones for an even count: 5 rounds use index
// 2, 20 stops average indexes 9 and 10.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Uses the program folder's Engine.dll to make a 30 s 640x480 test pattern with a 440 Hz tone;
// -shortest ends the file with the shorter stream, and errors reach the terminal.
bool makeFixture(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(programDir + "Engine.dll",
        {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
            "testsrc=size=640x480:rate=25:duration=30", "-f", "lavfi", "-i",
            "sine=frequency=440:duration=30", "-shortest", path});
    return ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
}

// direct leaves ownCpuSeconds at 0 because only the job side has its own work to count.
struct Measured {
    double wallSeconds = 0;
    double ownCpuSeconds = 0;
    double encoderCpuSeconds = 0;
};

// Runs the job's encoder to its end in a loop of its own; false when it could not start or
// did not succeed.
bool runToEnd(EncoderJob& job, const EncoderInvocation& invocation)
{
    QEventLoop loop;
    bool succeeded = false;
    // Connected before start so an early ended signal still stops the loop; when start fails the
    // loop is never entered.
    QObject::connect(&job, &EncoderJob::ended, &loop, [&](bool result) {
        succeeded = result;
        loop.quit();
    });
    if (!job.start(invocation))
        return false;
    loop.exec();
    return succeeded;
}

Measured throughJob(const EncoderInvocation& invocation, const QString& logFolder)
{
    // The last argument is removed as an output file so every round writes anew rather than
    // finding an earlier result.
    QFile::remove(invocation.arguments.last());
    // Matches the fixture's 30 s; parseProgress's result is discarded, so only its cost counts.
    constexpr float clipSeconds = 30;
    EncoderLog log(logFolder);
    EncoderJob job;
    job.setLog(&log);
    QObject::connect(&job, &EncoderJob::output,
        [](const QString& text) { parseProgress(text, clipSeconds, clipSeconds, 0); });
    // Own CPU covers the job's reading, parsing and logging; child CPU counts the encoder once it
    // has been waited for.
    const double ownBefore = cpuSeconds(RUSAGE_SELF);
    const double childBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer wall;
    wall.start();
    const bool ok = runToEnd(job, invocation);
    Measured m{wall.nsecsElapsed() / 1e9, cpuSeconds(RUSAGE_SELF) - ownBefore,
        cpuSeconds(RUSAGE_CHILDREN) - childBefore};
    if (!ok)
        std::fprintf(stderr, "conversion through the job failed\n");
    return m;
}

Measured direct(const EncoderInvocation& invocation)
{
    QFile::remove(invocation.arguments.last());
    QProcess encoder;
    // Merged output goes to the null device, so the direct encoder writes to nothing and no pipe
    // is read.
    encoder.setProcessChannelMode(QProcess::MergedChannels);
    encoder.setStandardOutputFile(QProcess::nullDevice());
    const double childBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer wall;
    wall.start();
    encoder.start(invocation.program, invocation.arguments);
    if (!encoder.waitForFinished(-1) || encoder.exitCode() != 0)
        std::fprintf(stderr, "direct conversion failed\n");
    return {wall.nsecsElapsed() / 1e9, 0, cpuSeconds(RUSAGE_CHILDREN) - childBefore};
}

// Presses Stop at a random moment of a conversion that runs at the clip's own pace and
// returns the milliseconds until the job has ended.
double stopLatencyMs(EncoderInvocation invocation, QRandomGenerator& random)
{
    // Prepending puts -re ahead of the input options, and the removal below still hits the target
    // because it stays last.
    invocation.arguments.prepend("-re");
    QFile::remove(invocation.arguments.last());
    EncoderJob job;
    QElapsedTimer sincePress;
    // The press comes 300 to 1299 ms after the start; the timer has the job as context, so it
    // cannot fire after the job is gone.
    QTimer::singleShot(300 + random.bounded(1000), &job, [&] {
        sincePress.start();
        job.stop();
    });
    runToEnd(job, invocation);
    // -1 when the encoder ended before the timer fired and Stop was never pressed.
    return sincePress.isValid() ? sincePress.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath("fixture 30s.mkv");
    if (!makeFixture(source)) {
        std::fprintf(stderr, "could not make the fixture with %s\n", qPrintable(programDir));
        return 1;
    }
    const QString logFolder = dir.path() + u'/';
    const EncoderInvocation invocation
        = buildEncoderInvocation(programDir, source, dir.filePath("fixture 30s.avi"), options);

    // An unmeasured direct run so the fixture and encoder are in cache before round one.
    direct(invocation); // warm the caches for both sides
    std::vector<double> jobWall, directWall, cpuShare;
    for (int round = 0; round < conversionRounds; ++round) {
        const Measured viaJob = throughJob(invocation, logFolder);
        const Measured plain = direct(invocation);
        jobWall.push_back(viaJob.wallSeconds);
        directWall.push_back(plain.wallSeconds);
        // Per-round share of job CPU over encoder CPU, e.g. 0.12 s against 40 s gives 0.003, shown
        // as 0.3 %.
        cpuShare.push_back(viaJob.ownCpuSeconds / viaJob.encoderCpuSeconds);
    }

    // A fixed seed makes the press moments the same on every run of the benchmark.
    QRandomGenerator random(20240607);
    std::vector<double> stops;
    for (int round = 0; round < stopRounds; ++round)
        stops.push_back(stopLatencyMs(invocation, random));

    // Ratio of the two medians, e.g. 10.2 s over 10.0 s gives 1.02, the edge of the goal.
    const double wallRatio = median(jobWall) / median(directWall);
    const double share = median(cpuShare) * 100;
    // The Stop goal is judged on the slowest of the 20 presses, not the median.
    const double worstStop = *std::max_element(stops.begin(), stops.end());
    std::printf("Encoder job, 30 s clip to AVI (mpeg4 + mp2), %d rounds, %d stops\n\n",
        conversionRounds, stopRounds);
    std::printf("%-44s %12s %12s %10s\n", "measure", "job", "direct", "goal");
    std::printf("%-44s %11.3fs %11.3fs %10s\n", "wall time, median", median(jobWall),
        median(directWall), "");
    std::printf("%-44s %12.4f %12s %10s %s\n", "wall time ratio job/direct", wallRatio, "",
        "<= 1.02", wallRatio <= 1.02 ? "met" : "MISSED");
    std::printf("%-44s %11.3f%% %12s %10s %s\n", "job CPU as share of encoder CPU, median", share,
        "", "< 1%", share < 1 ? "met" : "MISSED");
    std::printf("%-44s %10.1fms %12s %10s\n", "Stop to encoder end, median", median(stops), "", "");
    std::printf("%-44s %10.1fms %12s %10s %s\n", "Stop to encoder end, worst", worstStop, "",
        "< 150 ms", worstStop < 150 ? "met" : "MISSED");
    // One machine-readable line per measure: name, ours, competitor or floor, ratio, goal, verdict.
    std::printf("RESULT\tencoder job vs direct (s)\t%.3f\t%.3f\t%.4f\t<= 1.02\t%s\n",
        median(jobWall), median(directWall), wallRatio, wallRatio <= 1.02 ? "met" : "MISSED");
    std::printf("RESULT\tjob CPU share of encoder CPU (%%)\t%.3f\t-\t-\t< 1%%\t%s\n", share,
        share < 1 ? "met" : "MISSED");
    std::printf("RESULT\tStop to encoder end, worst (ms)\t%.1f\t-\t-\t< 150 ms\t%s\n", worstStop,
        worstStop < 150 ? "met" : "MISSED");
    return 0;
}
