// pellora-convert --watch measured from outside, as a real process:
//  - from a file's close to its encoder's start, minus the settle time, against a floor: the
//    same close seen through a bare inotify watch in this process, the same settle timer and
//    the same encoder started directly;
//  - an idle watcher over 10,000 files (converted before, in 100 folders, -r): its wake-ups
//    per second (context switches of all its threads over 10 s) and resident memory, against
//    a floor: a bare Qt event loop with inotify watches on the same folders (this program
//    started with --idle-floor).
// The encoder of the watcher's program folder is a script that notes the time it starts and
// then runs ffmpeg; the floor starts the same script.
#include "watch/FileStamp.h"
#include "watch/WatchState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Measures the file watcher against a hand-built floor in two phases that share a temporary
// program folder. In the first phase, floorLatencies and watcherLatencies close fresh WAV files
// one after another in separate folders. Each phase reads the encoder script's start times back
// through ProgramFolder::startTimes and compares them with the close times from writeAndClose. In
// the second phase, makeIdleTree fills a state file so the watcher skips every file, and
// measureIdle reads /proc for that watcher and for this program started in --idle-floor mode. All
// results end as tab-separated RESULT lines giving ours, floor, ratio, goal and verdict.
constexpr int latencyRounds = 10;
// Passed to the watcher as seconds (300 becomes "--settle 0.3") and subtracted from every measured
// latency, so the results show only the overhead above the settle delay.
constexpr int settleMs = 300;
constexpr int idleFolders = 100;
constexpr int filesPerFolder = 100;
constexpr int idleSeconds = 10;
constexpr double latencyGoalMs = 50;
constexpr double wakeupGoal = 1;
constexpr double memoryGoalMiB = 20;
// Both the built encoder and the built pellora-convert are taken from this folder;
// PELLORA_PROGRAM_DIR must be a string literal for the concatenation to compile.
const QString builtProgramDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");

// Uses the wall clock because the encoder script stamps its start with date +%s.%N; both times
// must come from the same clock to be subtracted.
double realtimeSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// With an even count this takes the upper middle value: for 10 values it is index 5, the sixth
// smallest. The caller must not pass an empty vector, and main checks that all rounds completed
// first.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(builtProgramDir + "Engine.dll",
        QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
    // Success requires the run to finish within 60 s and to exit with status 0; a timeout counts
    // as failure.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

// A program folder whose encoder appends its start time to `starts` and runs ffmpeg.
struct ProgramFolder {
    QTemporaryDir folder;
    QString path() const { return folder.path() + u'/'; }
    QString starts() const { return folder.filePath("starts"); }

    // The watcher is started from this folder, so it finds the copied program and presets next to
    // a stamping script named Engine.dll instead of the real encoder.
    bool make()
    {
        QFile script(path() + "Engine.dll");
        if (!QFile::copy(builtProgramDir + "pellora-convert", path() + "pellora-convert")
            || !QFile::copy(builtProgramDir + "presets.xml", path() + "presets.xml")
            || !script.open(QIODevice::WriteOnly))
            return false;
        // The script appends one line per start and then execs the canonical path of the built
        // encoder, so the stamp is written just before the encoding begins.
        script.write("#!/bin/sh\ndate +%s.%N >> '" + QFile::encodeName(starts()) + "'\nexec '"
            + QFile::encodeName(QFileInfo(builtProgramDir + "Engine.dll").canonicalFilePath())
            + "' \"$@\"\n");
        script.close();
        // Owner-only permissions are enough because the script is run only by this user's
        // processes.
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The start times noted so far.
    std::vector<double> startTimes() const
    {
        QFile file(starts());
        std::vector<double> times;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    times.push_back(line.toDouble());
            }
        }
        return times;
    }
};

// Runs the event loop until the condition holds or the limit passes.
bool waitFor(const std::function<bool()>& condition, int limitMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    // Polling granularity is about 5 ms of event processing plus a 0.5 ms sleep, so a detected
    // condition can lag its real moment by a few milliseconds. The default limit is 2 minutes.
    while (!condition()) {
        if (clock.hasExpired(limitMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
    return true;
}

// Copies the source into the folder under the name and returns the time its close ended.
double writeAndClose(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    // The stamp is taken after close() returns, so write time is not counted toward the latency.
    return realtimeSeconds();
}

// Runs pellora-convert in watch mode with JSON output and counts its events by matching text in
// its standard output.
struct Watcher {
    QProcess process;
    QByteArray events;
    void start(const QString& programDir, const QStringList& arguments, const QString& stateHome)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A separate state home per run keeps each watcher's remembered conversions apart;
        // makeIdleTree relies on this to prefill the state the idle watcher reads.
        environment.insert("XDG_STATE_HOME", stateHome);
        process.setProcessEnvironment(environment);
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(programDir + "pellora-convert", QStringList{"--watch", "--json"} + arguments);
    }
    int count(const QByteArray& event)
    {
        // Output is accumulated across calls, so the counts are cumulative since start. Calling
        // count is also what drains the pipe.
        events += process.readAllStandardOutput();
        return int(events.count("\"event\":\"" + event + "\""));
    }
    void stop()
    {
        process.terminate();
        process.waitForFinished(60000);
    }
};

std::vector<double> watcherLatencies(const ProgramFolder& program, const QByteArray& wav,
    const QString& in, const QString& out, const QString& stateHome)
{
    Watcher watcher;
    watcher.start(program.path(),
        {"--settle", QString::number(settleMs / 1000.0), "-j", "1", "-f", "MP3 audio", "-t", out,
            in},
        stateHome);
    std::vector<double> latencies;
    // The watcher must report ready before any file is closed; otherwise a close could be missed
    // and the round would time out.
    if (!waitFor([&] { return watcher.count("ready") == 1; }))
        return latencies;
    for (int round = 0; round < latencyRounds; ++round) {
        const size_t before = program.startTimes().size();
        // Each round writes a new name, so every close is a new file the watcher has not converted
        // yet.
        const double closed = writeAndClose(wav, in + QStringLiteral("/take %1.wav").arg(round));
        if (!waitFor([&] { return program.startTimes().size() > before; })
            || !waitFor([&] { return watcher.count("converted") > round; }))
            break;
        // For example, a close at 1000.2000 s and a script start at 1000.5402 s give 340.2 ms;
        // minus the 300 ms settle time this records 40.2 ms.
        latencies.push_back((program.startTimes().back() - closed) * 1000 - settleMs);
    }
    watcher.stop();
    return latencies;
}

// The floor: the close seen by a bare inotify watch, the same settle timer, the same encoder.
std::vector<double> floorLatencies(
    const ProgramFolder& program, const QByteArray& wav, const QString& in, const QString& out)
{
    // The floor runs before the watcher starts and in its own folder, so neither sees the other's
    // files; both append to the same starts file, and the per-round count tells new stamps from
    // old ones.
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(descriptor, QFile::encodeName(in).constData(), IN_CLOSE_WRITE);
    QSocketNotifier notifier(descriptor, QSocketNotifier::Read);
    QString closedPath;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        alignas(inotify_event) char buffer[4096];
        const ssize_t length = read(descriptor, buffer, sizeof buffer);
        if (length <= 0)
            return;
        const auto* event = reinterpret_cast<const inotify_event*>(buffer);
        const QString path = in + u'/' + QFile::decodeName(event->name);
        // The path is captured by value because the timer fires after this handler returns.
        // PreciseTimer keeps the delay to the millisecond instead of a coarse timer's slack.
        QTimer::singleShot(settleMs, Qt::PreciseTimer, [&, path] { closedPath = path; });
    });
    std::vector<double> latencies;
    for (int round = 0; round < latencyRounds; ++round) {
        const size_t before = program.startTimes().size();
        // Cleared each round so the wait below ends only on this round's timer.
        closedPath.clear();
        const double closed = writeAndClose(wav, in + QStringLiteral("/floor %1.wav").arg(round));
        if (!waitFor([&] { return !closedPath.isEmpty(); }))
            break;
        QProcess encoder;
        encoder.start(program.path() + "Engine.dll",
            {"-nostdin", "-y", "-i", closedPath, "-f", "mp3", out + "/floor.mp3"});
        // The encoder is run synchronously here, so its start stamp exists once it finishes; if no
        // new stamp appeared, the round is abandoned.
        encoder.waitForFinished(60000);
        if (program.startTimes().size() <= before)
            break;
        latencies.push_back((program.startTimes().back() - closed) * 1000 - settleMs);
    }
    close(descriptor);
    return latencies;
}

// Voluntary and involuntary context switches of all the process's threads.
long long contextSwitches(qint64 pid)
{
    long long switches = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + u'/' + task + "/status");
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : status.readAll().split('\n')) {
            // Matches both the voluntary_ctxt_switches and nonvoluntary_ctxt_switches lines, so
            // each thread contributes their sum.
            if (line.contains("ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return switches;
}

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

struct Idle {
    double wakeupsPerSecond = -1;
    double memoryMiB = -1;
};

Idle measureIdle(QProcess& process)
{
    QThread::sleep(1); // the start's work has ended
    const long long before = contextSwitches(process.processId());
    QThread::sleep(idleSeconds);
    const long long after = contextSwitches(process.processId());
    // Dividing by the window gives a rate: 7 switches over 10 s is 0.70 wake-ups per second, which
    // is under the goal of 1.
    return {double(after - before) / idleSeconds, residentMiB(process.processId())};
}

// 10,000 tiny WAV files in 100 folders, all remembered as converted in the state file the
// watcher of these folders reads.
bool makeIdleTree(const QString& root, const QString& out, const QString& stateHome)
{
    const QString one = root + "/one.wav";
    // At 8000 Hz, 0.01 s of mono sound is 80 samples, which keeps 10,000 copies small.
    if (!runFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.01:sample_rate=8000", "-ac", "1", one}))
        return false;
    // Set in this process so filePathFor resolves to the same state file that the child watcher
    // finds through the XDG_STATE_HOME given to it in Watcher::start.
    qputenv("XDG_STATE_HOME", stateHome.toUtf8());
    // The folder list and output folder must match the idle watcher's arguments in main, since the
    // state file path is derived from them.
    WatchState state(WatchState::filePathFor({root + "/in"}, out + u'/'));
    for (int folder = 0; folder < idleFolders; ++folder) {
        const QString dir = root + QStringLiteral("/in/folder %1").arg(folder);
        QDir().mkpath(dir);
        for (int file = 0; file < filesPerFolder; ++file) {
            const QString path = dir + QStringLiteral("/tone %1.wav").arg(file);
            if (!QFile::copy(one, path))
                return false;
            state.remember(path,
                {*regularFileStamp(path),
                    out + QStringLiteral("/tone %1 %2.mp3").arg(folder).arg(file), false});
        }
    }
    QFile::remove(one);
    return !state.save();
}

int idleFloor(const QStringList& folders)
{
    const int descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    for (const QString& folder : folders)
        inotify_add_watch(descriptor, QFile::encodeName(folder).constData(),
            IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_MODIFY);
    QSocketNotifier notifier(descriptor, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [descriptor] {
        char buffer[4096];
        // Reads until the non-blocking descriptor is empty; the read notifier fires again while
        // data remains unread.
        while (read(descriptor, buffer, sizeof buffer) > 0) { }
    });
    // The parent's waitForReadyRead returns on this line, which is printed only after all watches
    // are in place.
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The idle floor is this same program started again with this flag and the folder list.
    if (arguments.size() > 1 && arguments[1] == u"--idle-floor")
        return idleFloor(arguments.mid(2));

    QTemporaryDir root;
    ProgramFolder program;
    const QString in = root.filePath("in");
    const QString out = root.filePath("out");
    QDir().mkpath(in);
    QDir().mkpath(out);
    if (!program.make()
        || !runFfmpeg({"-f", "lavfi", "-i", "sine=duration=0.2", root.filePath("take.wav")})) {
        std::fprintf(stderr, "could not make the program folder or the WAV\n");
        return 1;
    }
    QFile take(root.filePath("take.wav"));
    take.open(QIODevice::ReadOnly);
    const QByteArray wav = take.readAll();

    const QString floorIn = root.filePath("floor in");
    QDir().mkpath(floorIn);
    // The floor runs first; the watcher latencies are measured afterwards in a different input
    // folder.
    const std::vector<double> floor = floorLatencies(program, wav, floorIn, out);
    const std::vector<double> ours
        = watcherLatencies(program, wav, in, out, root.filePath("state"));
    if (ours.size() != latencyRounds || floor.size() != latencyRounds) {
        std::fprintf(stderr, "the latency rounds did not all complete (%zu, %zu)\n", ours.size(),
            floor.size());
        return 1;
    }
    const double oursMs = median(ours);
    const double floorMs = median(floor);
    const double worstMs = *std::max_element(ours.begin(), ours.end());
    std::printf("close to encoder start minus the settle time (%d ms), %d rounds\n", settleMs,
        latencyRounds);
    std::printf("  watcher: median %.1f ms, worst %.1f ms\n", oursMs, worstMs);
    std::printf("  floor (inotify + timer + the same encoder): median %.1f ms\n", floorMs);

    QTemporaryDir idleRoot;
    const QString idleOut = idleRoot.filePath("out");
    QDir().mkpath(idleOut);
    if (!makeIdleTree(idleRoot.path(), idleOut, idleRoot.filePath("state"))) {
        std::fprintf(stderr, "could not make the idle tree\n");
        return 1;
    }
    Watcher idle;
    idle.start(builtProgramDir, {"-r", "-f", "MP3 audio", "-t", idleOut, idleRoot.filePath("in")},
        idleRoot.filePath("state"));
    if (!waitFor([&] { return idle.count("ready") == 1; }, 300000)
        || idle.count("skipped") != idleFolders * filesPerFolder || idle.count("started") != 0) {
        std::fprintf(stderr, "the idle watcher did not start as expected\n");
        return 1;
    }
    const Idle watcherIdle = measureIdle(idle.process);
    idle.stop();

    QStringList folders{idleRoot.filePath("in")};
    for (int folder = 0; folder < idleFolders; ++folder)
        folders << idleRoot.filePath(QStringLiteral("in/folder %1").arg(folder));
    QProcess bare;
    bare.start(QCoreApplication::applicationFilePath(), QStringList{"--idle-floor"} + folders);
    // Waits for the child's "ready" so that idle sampling starts only after every watch is added.
    bare.waitForReadyRead(60000);
    const Idle floorIdle = measureIdle(bare);
    bare.terminate();
    bare.waitForFinished(60000);

    std::printf("idle over %d files in %d folders, %d s\n", idleFolders * filesPerFolder,
        idleFolders, idleSeconds);
    std::printf("  watcher: %.2f wake-ups/s, %.1f MiB resident\n", watcherIdle.wakeupsPerSecond,
        watcherIdle.memoryMiB);
    std::printf("  floor (bare event loop on the same inotify watches): %.2f wake-ups/s, %.1f "
                "MiB resident\n",
        floorIdle.wakeupsPerSecond, floorIdle.memoryMiB);

    const auto ratio = [](double ours, double floor) {
        // A floor of 0 or the -1 unread marker prints "-" instead of dividing; for example, 0.7
        // against 0.5 prints 1.40.
        return floor > 0 ? QString::number(ours / floor, 'f', 2) : QStringLiteral("-");
    };
    std::printf("RESULT\tclose to encoder start - settle, median (ms)\t%.1f\t%.1f\t%s\t<= %.0f "
                "ms\t%s\n",
        oursMs, floorMs, qPrintable(ratio(oursMs, floorMs)), latencyGoalMs,
        qPrintable(verdict(oursMs <= latencyGoalMs)));
    std::printf("RESULT\tclose to encoder start - settle, worst (ms)\t%.1f\t%.1f\t%s\t<= %.0f "
                "ms\t%s\n",
        worstMs, *std::max_element(floor.begin(), floor.end()),
        qPrintable(ratio(worstMs, *std::max_element(floor.begin(), floor.end()))), latencyGoalMs,
        qPrintable(verdict(worstMs <= latencyGoalMs)));
    std::printf("RESULT\tidle watcher over 10,000 files, wake-ups/s\t%.2f\t%.2f\t%s\t< %.0f\t%s\n",
        watcherIdle.wakeupsPerSecond, floorIdle.wakeupsPerSecond,
        qPrintable(ratio(watcherIdle.wakeupsPerSecond, floorIdle.wakeupsPerSecond)), wakeupGoal,
        qPrintable(verdict(watcherIdle.wakeupsPerSecond < wakeupGoal)));
    std::printf("RESULT\tidle watcher over 10,000 files, resident (MiB)\t%.1f\t%.1f\t%s\t< %.0f "
                "MiB\t%s\n",
        watcherIdle.memoryMiB, floorIdle.memoryMiB,
        qPrintable(ratio(watcherIdle.memoryMiB, floorIdle.memoryMiB)), memoryGoalMiB,
        qPrintable(verdict(watcherIdle.memoryMiB >= 0 && watcherIdle.memoryMiB < memoryGoalMiB)));
    return 0;
}
