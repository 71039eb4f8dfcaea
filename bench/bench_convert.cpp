// The 16-file audio batch of bench_batch (30 s WAV to MP3 with the catalogue's MP3 entry)
// converted by pellora-convert with -j <cores>, against GNU parallel -j <cores> running the
// same encoder commands directly (those pellora-convert --print-commands gives). The
// program adds probing, the batch engine's bookkeeping and progress to the same encoder
// work; the ratio shows what that costs. Rounds alternate the two sides; the median of the
// rounds' ratios is reported.
//   build/bench/bench_convert
#include "AudioBatchFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 3;
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");

QString quoted(const QString& argument)
{
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// Seconds the shell command took; negative when it failed.
double timedShell(const QString& command)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("/bin/sh"), {"-c", command});
    if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit
        || shell.exitCode() != 0) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(command));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", work.filePath("config").toUtf8());
    const QString sources = work.filePath("sources/");
    const QString ours = work.filePath("ours");
    const QString theirs = work.filePath("parallel");
    QDir().mkpath(sources);
    if (bench::makeAudioBatch(programDir, sources).isEmpty()) {
        std::fprintf(stderr, "could not make the audio files\n");
        return 1;
    }
    const int cores = std::max(QThread::idealThreadCount(), 1);
    const QString convert = quoted(programDir + "pellora-convert")
        + QStringLiteral(" -f 'MP3 audio' -j %1 ").arg(cores);
    const QString commands = work.filePath("commands");
    if (timedShell(convert
            + QStringLiteral("--print-commands -0 -t %1 %2 >%3")
                  .arg(quoted(theirs), quoted(sources), quoted(commands)))
        < 0)
        return 1;

    const QString ourRun
        = convert + QStringLiteral("-q -t %1 %2").arg(quoted(ours), quoted(sources));
    const QString theirRun = QStringLiteral("parallel --will-cite -0 -j %1 <%2 >/dev/null 2>&1")
                                 .arg(cores)
                                 .arg(quoted(commands));
    std::vector<double> ourTimes, theirTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        // Alternating which side goes first spreads a drifting machine load over both.
        const bool oursFirst = round % 2 == 0;
        const double first = timedShell(oursFirst ? ourRun : theirRun);
        const double second = timedShell(oursFirst ? theirRun : ourRun);
        if (first < 0 || second < 0)
            return 1;
        ourTimes.push_back(oursFirst ? first : second);
        theirTimes.push_back(oursFirst ? second : first);
        ratios.push_back(ourTimes.back() / theirTimes.back());
        std::printf("round %d: pellora-convert %.3f s, GNU parallel %.3f s, ratio %.3f\n",
            round + 1, ourTimes.back(), theirTimes.back(), ratios.back());
    }
    const double ratio = median(ratios);
    std::printf("RESULT\tbatch of %d, pellora-convert -j%d vs GNU parallel -j%d "
                "(s)\t%.3f\t%.3f\t%.3f\t<= 1.03\t%s\n",
        bench::audioBatchFiles, cores, cores, median(ourTimes), median(theirTimes), ratio,
        ratio <= 1.03 ? "met" : "MISSED");
    return 0;
}
