// A batch of 16 audio files (30 s WAV to MP3 with the catalogue's MP3 entry) converted by
// the window with as many simultaneous conversions as the machine has cores, against the
// same encoder commands fanned out by `xargs -P <cores>` (the floor: bare process fan-out)
// and by GNU parallel `-j <cores>` (what people script); then the window with one conversion
// at a time against itself with <cores>, for the speed-up; and the window's own CPU time
// while the encoders run, as a share of theirs.
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/bench_batch
#include "AudioBatchFiles.h"

#include "RunDialogs.h"
#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "platform/JsonSettingsStore.h"
#include "ui/ConversionSettingsPanel.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sixteen files per batch, taken from the shared helper so both this program and the tone maker
// agree on the count printed in the summary.
constexpr int fileCount = bench::audioBatchFiles;
// Each round runs the window with every core, xargs, GNU parallel when present, and the window
// with one conversion; with 3 rounds the median is the second of the sorted values.
constexpr int rounds = 3;
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");
const QString formatName = QStringLiteral("MP3 audio");

// Wraps the argument in single quotes for /bin/sh and turns each embedded quote into '\'' so the
// shell rejoins the pieces, e.g. it's becomes 'it'\''s'.
QString quoted(const QString& argument)
{
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// One shell script per file, each running the window's encoder command for it.
QStringList commandScripts(const ConversionSettingsPanel& settings, const QStringList& files,
    const QString& targetDir, const QTemporaryDir& scripts)
{
    // Taken from the panel after main has chosen the MP3 entry, so the scripts run the same
    // encoder arguments the window's runs use.
    const QString options = settings.encoderArguments();
    QStringList paths;
    for (const QString& source : files) {
        const QString target = targetPathFor(targetDir, source, settings.extension());
        const EncoderInvocation job = buildEncoderInvocation(programDir, source, target, options);
        // Deleting the target first makes every round write a fresh file, and exec replaces the
        // shell with the encoder so the timed process is the encoder itself.
        QString line = QStringLiteral("rm -f %1; exec").arg(quoted(target));
        line += u' ' + quoted(job.program);
        for (const QString& argument : job.arguments)
            line += u' ' + quoted(argument);
        // Standard input comes from /dev/null and all encoder output goes to a .log beside the
        // target, so no terminal or pipe is involved.
        line += QStringLiteral(" </dev/null >%1 2>&1\n").arg(quoted(target + ".log"));
        // paths.size() is read before the append, so the scripts are numbered job00.sh, job01.sh
        // and so on; they are run as "sh <path>" and need no execute bit.
        paths << scripts.filePath(
            QStringLiteral("job%1.sh").arg(paths.size(), 2, 10, QLatin1Char('0')));
        QFile script(paths.last());
        script.open(QIODevice::WriteOnly);
        script.write(line.toUtf8());
    }
    return paths;
}

// User plus system time in seconds; RUSAGE_CHILDREN counts only child processes that have ended
// and been waited for.
double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Wall seconds of the shell command; a failure is printed with the command and its error output,
// and the time is still returned.
double timedShell(const QString& command)
{
    QProcess shell;
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("/bin/sh"), {"-c", command});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        std::fprintf(stderr, "failed: %s\n%s", qPrintable(command),
            shell.readAllStandardError().constData());
    return clock.nsecsElapsed() / 1e9;
}

// One tab-separated line: RESULT, measure, ours, the other side, ratio, goal, and met or MISSED.
void printResult(
    const char* measure, double ours, double other, double ratio, const char* goal, bool met)
{
    std::printf("RESULT\t%s\t%.3f\t%.3f\t%.3f\t%s\t%s\n", measure, ours, other, ratio, goal,
        met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is built, so the variable has to be set before it
    // and is left alone when already given.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    // Points the configuration home at a temporary folder for this process's settings.
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);
    const int cores = std::max(QThread::idealThreadCount(), 1);
    // Without parallel on the PATH its runs, ratios and RESULT line are skipped.
    const bool haveParallel = !QStandardPaths::findExecutable(QStringLiteral("parallel")).isEmpty();

    QTemporaryDir sources, targets, scripts;
    // The trailing '/' is needed because makeAudioBatch appends the file names directly to the
    // folder.
    const QStringList files = bench::makeAudioBatch(programDir, sources.path() + u'/');
    if (files.isEmpty()) {
        std::fprintf(
            stderr, "could not make the tones with %sEngine.dll\n", qPrintable(programDir));
        return 1;
    }

    bench::RunDialogs dialogs;
    JsonSettingsStore store(configHome.filePath("settings.json"));
    MainWindow window(MainWindowContext{programDir, &dialogs, &store});
    window.show();
    auto* formats = window.findChild<QComboBox*>(QStringLiteral("cbFormat"));
    formats->setCurrentIndex(formats->findText(formatName));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand to run the window's handling of a picked format.
    emit formats->activated(formats->currentIndex());
    window.findChild<QLineEdit*>(QStringLiteral("edTarget"))->setText(targets.path());
    const auto& settings = *window.findChild<ConversionSettingsPanel*>();
    const QStringList jobs = commandScripts(settings, files, targets.path() + u'/', scripts);
    // One path per line; printf '%s\n' prints the quoted list and xargs -d '\n' -n 1 (or parallel)
    // hands one path to each sh.
    const QString jobList = jobs.join(u'\n');

    double windowCpu = 0;
    double encoderCpu = 0;
    // Accumulates window and encoder CPU over every window run, both -j<cores> and -j1, across all
    // rounds.
    auto throughWindow = [&](int simultaneous) -> double {
        // RunDialogs answers the Add click with these files, so each run lists the whole batch
        // again.
        dialogs.files = files;
        window.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
        window.findChild<QSpinBox*>(QStringLiteral("edSimultaneous"))->setValue(simultaneous);
        QEventLoop untilEnded;
        // Connected before Start is clicked so a quick runEnded is not missed; the connection goes
        // away with the local loop when the lambda returns.
        QObject::connect(&window, &MainWindow::runEnded, &untilEnded, &QEventLoop::quit);
        const double selfBefore = cpuSeconds(RUSAGE_SELF);
        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        QElapsedTimer clock;
        clock.start();
        window.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
        untilEnded.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        windowCpu += cpuSeconds(RUSAGE_SELF) - selfBefore;
        encoderCpu += cpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
        // A different final message is only printed; the run's time is still used.
        if (dialogs.lastMessage != QStringLiteral("Conversion has been completed successfully."))
            std::fprintf(stderr, "the run reported: %s\n", qPrintable(dialogs.lastMessage));
        return seconds;
    };
    const QString xargs = QStringLiteral("printf '%s\\n' %1 | xargs -d '\\n' -P %2 -n 1 sh")
                              .arg(quoted(jobList))
                              .arg(cores);
    const QString parallel = QStringLiteral("printf '%s\\n' %1 | parallel --will-cite -j %2 sh")
                                 .arg(quoted(jobList))
                                 .arg(cores);

    // An unmeasured xargs run first, so the first measured round does not pay for cold file and
    // program caches.
    timedShell(xargs); // warm the caches
    std::vector<double> windowAll, windowOne, xargsTimes, parallelTimes, xargsRatios,
        parallelRatios, speedUps;
    for (int round = 0; round < rounds; ++round) {
        windowAll.push_back(throughWindow(cores));
        xargsTimes.push_back(timedShell(xargs));
        // Ratios are taken per round and their median reported, e.g. window 7.35 s over xargs 7.0
        // s gives 1.05.
        xargsRatios.push_back(windowAll.back() / xargsTimes.back());
        if (haveParallel) {
            parallelTimes.push_back(timedShell(parallel));
            parallelRatios.push_back(windowAll.back() / parallelTimes.back());
        }
        windowOne.push_back(throughWindow(1));
        // Speed-up of all cores over one, e.g. 60 s at -j1 and 7.5 s at -j8 give 8.0.
        speedUps.push_back(windowOne.back() / windowAll.back());
        std::printf("  round %d: window -j%d %.3f s, xargs -P%d %.3f s, parallel %.3f s, window "
                    "-j1 %.3f s\n",
            round + 1, cores, windowAll.back(), cores, xargsTimes.back(),
            haveParallel ? parallelTimes.back() : 0.0, windowOne.back());
    }
    // Window CPU as a percentage of encoder CPU, e.g. 0.4 s against 80 s gives 0.5 %; 0 when no
    // encoder CPU was recorded.
    const double cpuShare = encoderCpu > 0 ? windowCpu / encoderCpu * 100 : 0;
    std::printf("%d tones of 30 s to %s on %d cores, %d rounds, medians of the rounds' ratios\n",
        fileCount, qPrintable(formatName), cores, rounds);
    std::printf("  window's CPU %.3f s against its encoders' %.3f s: %.2f %%\n", windowCpu,
        encoderCpu, cpuShare);

    const double xargsRatio = median(xargsRatios);
    // Met when the window is at most 5 % slower than bare fan-out through xargs.
    printResult(
        qPrintable(
            QStringLiteral("batch of %1, window -j%2 vs xargs -P%2 (s)").arg(fileCount).arg(cores)),
        median(windowAll), median(xargsTimes), xargsRatio, "<= 1.05", xargsRatio <= 1.05);
    // GNU parallel is reported for comparison only: its goal is "-" and it is always marked met.
    if (haveParallel) {
        const double parallelRatio = median(parallelRatios);
        printResult(qPrintable(QStringLiteral("batch of %1, window -j%2 vs GNU parallel -j%2 (s)")
                                   .arg(fileCount)
                                   .arg(cores)),
            median(windowAll), median(parallelTimes), parallelRatio, "-", true);
    }
    const double speedUp = median(speedUps);
    // Columns: speed-up, cores, speed-up per core, goal; e.g. on 8 cores the goal is 6.8, and a
    // speed-up of 7.2 gives 0.90 per core and met.
    std::printf("RESULT\tbatch speed-up, -j%d over -j1 (x)\t%.2f\t%d\t%.2f\t>= %.2f\t%s\n", cores,
        speedUp, cores, speedUp / cores, 0.85 * cores, speedUp >= 0.85 * cores ? "met" : "MISSED");
    std::printf(
        "RESULT\twindow CPU share of encoder CPU during a batch (%%)\t%.2f\t-\t-\t< 1%%\t%s\n",
        cpuShare, cpuShare < 1 ? "met" : "MISSED");
    return 0;
}
