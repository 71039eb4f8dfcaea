// The program's start against a bare Qt window, both real processes on the offscreen
// platform: the time from the process start to a shown window whose event loop has gone
// idle for the first time (our window has then loaded the catalogue and the settings), and
// the resident memory once the program has settled.
//
// No hook in the program is needed: the window is shown before the event loop starts, so
// the first moment the main thread sleeps in poll() is the moment the shown window waits for
// the user. That moment is read from /proc/<pid>/wchan.
//
// A second floor, for reference only, is the same window showing one line of text: any
// window with text pays for loading the system's font configuration and a font, which the
// empty window never does.
//
//   build/bench/bench_startup            the measurement
//   build/bench/bench_startup --bare     the floor: an empty window, shown (run by the above)
//   build/bench/bench_startup --text     the empty window with one line of text (likewise)
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <climits>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int rounds = 15;
constexpr int settleMilliseconds = 1500;
// The goals are set against the bare Qt window: the libraries only some features need
// (the player, the prober) are not to weigh on every start.
constexpr double startGoalRatio = 2.0;
constexpr double memoryGoalRatio = 1.5;

struct Sample {
    double shownMs = 0;
    double residentMiB = 0;
};

QByteArray readProc(pid_t pid, const char* entry)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double residentMiB(pid_t pid)
{
    for (const QByteArray& line : readProc(pid, "status").split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// Starts the program with a settings folder of its own, waits for its loop to go idle, lets
// it settle, reads its memory and ends it.
std::optional<Sample> measure(const QByteArray& program, const QList<QByteArray>& arguments)
{
    QTemporaryDir configHome;
    QList<QByteArray> environment{"QT_QPA_PLATFORM=offscreen",
        "XDG_CONFIG_HOME=" + configHome.path().toUtf8(),
        "XDG_RUNTIME_DIR=" + configHome.path().toUtf8()};
    for (char** variable = environ; *variable; ++variable) {
        const QByteArray entry(*variable);
        if (!entry.startsWith("QT_QPA_PLATFORM=") && !entry.startsWith("XDG_CONFIG_HOME=")
            && !entry.startsWith("XDG_RUNTIME_DIR="))
            environment << entry;
    }
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QList<QByteArray> argvBytes{program};
    argvBytes += arguments;
    std::vector<char*> argv;
    for (QByteArray& argument : argvBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;

    std::optional<Sample> sample;
    while (clock.elapsed() < 10000) {
        if (readProc(pid, "wchan").contains("poll")) {
            sample = Sample{clock.nsecsElapsed() / 1e6, 0};
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return std::nullopt; // ended before it was shown
        usleep(200);
    }
    if (sample) {
        QThread::msleep(settleMilliseconds);
        sample->residentMiB = residentMiB(pid);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int showBareWindow(int argc, char** argv, bool withText)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(792, 566);
    if (withText)
        (new QLabel(QStringLiteral("Pellora Media Converter"), &window))->move(10, 10);
    window.show();
    return application.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (QByteArray(argv[1]) == "--bare" || QByteArray(argv[1]) == "--text"))
        return showBareWindow(argc, argv, QByteArray(argv[1]) == "--text");

    const QByteArray ours = PELLORA_PROGRAM_DIR "/pellora-media-converter";
    QByteArray self(PATH_MAX, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    self.truncate(std::max<ssize_t>(length, 0));

    std::vector<double> oursMs, bareMs, textMs, oursMiB, bareMiB;
    for (int round = 0; round < rounds; ++round) {
        // Alternated, so that all three see the same machine state.
        const std::optional<Sample> program = measure(ours, {});
        const std::optional<Sample> bare = measure(self, {"--bare"});
        const std::optional<Sample> text = measure(self, {"--text"});
        if (!program || !bare || !text) {
            std::fprintf(
                stderr, "a start could not be measured (is /proc/<pid>/wchan readable?)\n");
            return 1;
        }
        oursMs.push_back(program->shownMs);
        bareMs.push_back(bare->shownMs);
        textMs.push_back(text->shownMs);
        oursMiB.push_back(program->residentMiB);
        bareMiB.push_back(bare->residentMiB);
    }
    const double startMs = median(oursMs);
    const double startFloorMs = median(bareMs);
    const double textFloorMs = median(textMs);
    const double memory = median(oursMiB);
    const double memoryFloor = median(bareMiB);
    const double startRatio = startMs / startFloorMs;
    const double memoryRatio = memory / memoryFloor;
    const char* const startVerdict = startRatio <= startGoalRatio ? "met" : "MISSED";
    const char* const memoryVerdict = memoryRatio <= memoryGoalRatio ? "met" : "MISSED";
    std::printf("Start of %s on the offscreen platform, %d starts each, medians\n",
        ours.constData(), rounds);
    std::printf(
        "  process start to shown, idle window: ours %.1f ms (worst %.1f), bare Qt window %.1f ms; "
        "ratio %.2f, goal <= %.1f: %s\n",
        startMs, *std::max_element(oursMs.begin(), oursMs.end()), startFloorMs, startRatio,
        startGoalRatio, startVerdict);
    std::printf(
        "  for reference, the bare window with one line of text: %.1f ms, %.2fx the bare window; "
        "ours is %.2fx that\n",
        textFloorMs, textFloorMs / startFloorMs, startMs / textFloorMs);
    std::printf(
        "  resident memory %d ms after: ours %.1f MiB, bare Qt window %.1f MiB; ratio %.2f, "
        "goal <= %.1f: %s\n",
        settleMilliseconds, memory, memoryFloor, memoryRatio, memoryGoalRatio, memoryVerdict);
    std::printf("RESULT\tstart to shown window (ms)\t%.1f\t%.1f\t%.2f\t<= %.1fx bare\t%s\n",
        startMs, startFloorMs, startRatio, startGoalRatio, startVerdict);
    std::printf("RESULT\tstart to shown window, vs the bare window with one line of text "
                "(ms)\t%.1f\t%.1f\t%.2f\t-\t-\n",
        startMs, textFloorMs, startMs / textFloorMs);
    std::printf("RESULT\tidle resident memory (MiB)\t%.1f\t%.1f\t%.2f\t<= %.1fx bare\t%s\n", memory,
        memoryFloor, memoryRatio, memoryGoalRatio, memoryVerdict);
    return 0;
}
