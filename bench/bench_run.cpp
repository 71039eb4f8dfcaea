// A conversion run of 20 short files through the main window (Start pressed, the run's own
// encoder jobs, progress, log and list updates) against a plain shell loop that runs the
// same encoder commands one after the other, removing each old target first and appending
// the encoder's text to a log, as the run does.
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/bench_run
#include "RunDialogs.h"
#include "engine/ConversionTargets.h"
#include "engine/EncoderCommandLine.h"
#include "platform/JsonSettingsStore.h"
#include "ui/ConversionSettingsPanel.h"
#include "ui/MainWindow.h"
#include "ui/MediaGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int fileCount = 20;
constexpr int rounds = 5;
constexpr double ratioGoal = 1.05;
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");
const QString formatName = QStringLiteral("AVI (MPEG-4, MJPEG)");

QStringList makeFiles(const QTemporaryDir& folder)
{
    QStringList files;
    for (int index = 0; index < fileCount; ++index) {
        // Names run from clip 00.mov to clip 19.mov, zero-padded to two digits; the space in them
        // is why the script quotes every argument.
        files << folder.filePath(QStringLiteral("clip %1.mov").arg(index, 2, 10, QLatin1Char('0')));
        QProcess ffmpeg;
        // Each clip is two seconds of test picture and a tone whose frequency differs per file,
        // from 300 Hz for the first to 319 Hz for the last.
        ffmpeg.start(programDir + "Engine.dll",
            {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                QStringLiteral("testsrc=size=320x240:rate=25:duration=2"), "-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=%1:duration=2").arg(300 + index), "-shortest",
                files.last()});
        if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
            return {};
    }
    return files;
}

QString quoted(const QString& argument)
{
    // Wraps the argument in single quotes and turns each inner quote into a closing quote, an
    // escaped quote and a reopening quote: it's becomes 'it'\''s'.
    return u'\'' + QString(argument).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The same commands as the window's run, as a shell script.
QString shellLoop(
    const ConversionSettingsPanel& settings, const QStringList& files, const QString& targetDir)
{
    // The encoder options are read once from the panel and shared by all twenty jobs.
    const QString options = settings.encoderArguments();
    QString script;
    for (const QString& source : files) {
        const EncoderInvocation job = buildEncoderInvocation(
            programDir, source, targetPathFor(targetDir, source, settings.extension()), options);
        // The invocation's last argument is removed first, so no encoder starts with an old target
        // left over from the previous round.
        script += QStringLiteral("rm -f %1\n").arg(quoted(job.arguments.last()));
        script += quoted(job.program);
        for (const QString& argument : job.arguments)
            script += u' ' + quoted(argument);
        // Input comes from /dev/null, and both output streams are appended to one shell.log in the
        // target folder, shared by all jobs.
        script += QStringLiteral(" </dev/null >>%1 2>&1\n").arg(quoted(targetDir + "shell.log"));
    }
    return script;
}

double processCpuSeconds()
{
    rusage usage{};
    // RUSAGE_SELF counts only this process, not the encoder processes it starts, so the printed
    // figure is the window's own work, with user and system time summed.
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Takes the element at size / 2 after sorting: the third of five values, or the upper of the
    // two middle values for an even count.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    // Set before QApplication is built, so the window reads and writes its settings in an empty
    // folder of its own.
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication application(argc, argv);

    QTemporaryDir sources;
    QTemporaryDir targets;
    const QStringList files = makeFiles(sources);
    if (files.isEmpty()) {
        std::fprintf(
            stderr, "could not make the clips with %sEngine.dll\n", qPrintable(programDir));
        return 1;
    }

    bench::RunDialogs dialogs;
    JsonSettingsStore store(configHome.filePath("settings.json"));
    MainWindow window(MainWindowContext{programDir, &dialogs, &store});
    window.show();
    auto* formats = window.findChild<QComboBox*>(QStringLiteral("cbFormat"));
    formats->setCurrentIndex(formats->findText(formatName));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here so the window takes up the format.
    emit formats->activated(formats->currentIndex());
    window.findChild<QLineEdit*>(QStringLiteral("edTarget"))->setText(targets.path());
    const auto& settings = *window.findChild<ConversionSettingsPanel*>();
    // Built once, after the format and target are set, so the script uses the panel's options and
    // extension for that format; the trailing slash lets the folder and the log's name be joined.
    const QString shellScript = shellLoop(settings, files, targets.path() + u'/');

    auto throughWindow = [&]() -> double {
        dialogs.files = files;
        // Files are added through Add before the clock starts, so only the run itself is timed.
        window.findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = processCpuSeconds();
        QEventLoop untilEnded;
        QObject::connect(&window, &MainWindow::runEnded, &untilEnded, &QEventLoop::quit);
        window.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
        untilEnded.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf("  CPU time of the window's process during the run: %.3f s\n",
            processCpuSeconds() - cpuBefore);
        // A run that did not end with the success message is reported, but its time still counts.
        if (dialogs.lastMessage != QStringLiteral("Conversion has been completed successfully."))
            std::fprintf(stderr, "the run reported: %s\n", qPrintable(dialogs.lastMessage));
        return seconds;
    };
    auto throughShell = [&]() -> double {
        QProcess shell;
        QElapsedTimer clock;
        clock.start();
        shell.start(QStringLiteral("/bin/sh"), {"-c", shellScript});
        // There is no timeout; a failing loop is reported, and its time is still returned.
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            std::fprintf(stderr, "the shell loop failed\n");
        return clock.nsecsElapsed() / 1e9;
    };

    throughShell(); // warm the caches for both sides
    // The machine's load drifts between rounds, so each round compares the two sides run
    // back to back, and the ratio is the median of the rounds' ratios.
    std::vector<double> windowSeconds, shellSeconds, ratios;
    for (int round = 0; round < rounds; ++round) {
        windowSeconds.push_back(throughWindow());
        shellSeconds.push_back(throughShell());
        // The ratio is taken per round; for example, window 10.4 s over shell 10.0 s gives 1.04.
        ratios.push_back(windowSeconds.back() / shellSeconds.back());
        std::printf("  round %d: window %.3f s, shell %.3f s, ratio %.3f\n", round + 1,
            windowSeconds.back(), shellSeconds.back(), ratios.back());
    }
    const double ours = median(windowSeconds);
    const double loop = median(shellSeconds);
    // With five rounds this is the third smallest ratio, which need not equal the ratio of the two
    // medians above.
    const double ratio = median(ratios);
    std::printf(
        "%d clips of 2 s to %s, %d rounds, medians\n", fileCount, qPrintable(formatName), rounds);
    std::printf("  conversion run of the window %8.3f s\n", ours);
    std::printf("  plain shell loop             %8.3f s\n", loop);
    std::printf("  median of the rounds' window / shell = %.3f (goal <= %.2f: %s)\n", ratio,
        ratioGoal, ratio <= ratioGoal ? "met" : "MISSED");
    std::printf(
        "RESULT\trun of %d files, window vs shell loop (s)\t%.3f\t%.3f\t%.3f\t<= %.2f\t%s\n",
        fileCount, ours, loop, ratio, ratioGoal, ratio <= ratioGoal ? "met" : "MISSED");
    return 0;
}
