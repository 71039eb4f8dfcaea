// The list with thousands of files: adding 2,000 files through the Add command, removing
// them all again through Remove, and dropping their folder on the list, on a shown window. Measures
// the total times and the longest stretch in which the window's event loop did not run (it repaints
// and answers only then).
#include "platform/LibavMediaProber.h"
#include "platform/UserDialogs.h"
#include "ui/MediaGrid.h"
#include "ui/MediaListCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>

namespace {

constexpr int kFileCount = 2000;
constexpr double kLongestStretchGoalMs = 100.0;

// Counts warnings instead of showing boxes.
class CountingDialogs final : public UserDialogs {
public:
    int messages = 0;
    void showMessage(QWidget*, const QString&, const QString&, MessageIcon) override { ++messages; }
    void showError(QWidget*, const QString&, const QString&) override { ++messages; }
    bool confirm(QWidget*, const QString&, const QString&) override { return true; }
    QStringList chooseFilesToOpen(QWidget*, const QString&, const QString&) override { return {}; }
    std::optional<QString> chooseFolder(QWidget*, const QString&, const QString&) override
    {
        return std::nullopt;
    }
};

// CPU time this thread has used, in milliseconds.
double threadCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Stall {
    double wallMs = 0;
    double busyMs = 0; // of which the window's thread was working, not waiting for a core
};

// Notes every pass of the event loop through a zero-interval timer; the longest gap between
// two passes, or between the last pass and now, is the longest stretch the loop stood still.
class EventLoopWatch {
public:
    EventLoopWatch()
    {
        ticker_.setInterval(0);
        ticker_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { pass(); });
    }
    void start()
    {
        longest_ = {};
        clock_.start();
        lastPassNs_ = 0;
        lastPassCpuMs_ = threadCpuMs();
        ticker_.start();
    }
    Stall stop()
    {
        pass();
        ticker_.stop();
        return longest_;
    }

private:
    void pass()
    {
        const qint64 now = clock_.nsecsElapsed();
        const double cpuMs = threadCpuMs();
        const double wallMs = static_cast<double>(now - lastPassNs_) / 1e6;
        if (wallMs > longest_.wallMs)
            longest_ = {wallMs, cpuMs - lastPassCpuMs_};
        lastPassNs_ = now;
        lastPassCpuMs_ = cpuMs;
    }

    QTimer ticker_;
    QElapsedTimer clock_;
    qint64 lastPassNs_ = 0;
    double lastPassCpuMs_ = 0;
    Stall longest_;
};

QStringList makeFiles(const QTemporaryDir& folder)
{
    const QString original = folder.filePath(QStringLiteral("original.mkv"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
            "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i", "sine=duration=1",
            "-c:v", "mpeg4", original});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    QStringList files;
    for (int index = 0; index < kFileCount; ++index) {
        files << folder.filePath(QStringLiteral("clip %1.mkv").arg(index, 4, 10, QLatin1Char('0')));
        QFile::copy(original, files.last());
    }
    return files;
}

void report(const char* what, double totalMs, const Stall& longest)
{
    std::printf("  %-28s total %7.1f ms, longest stall %6.1f ms (goal <= %.0f ms: %s; the window's"
                " thread busy %.1f ms of it, the rest waiting for a core)\n",
        what, totalMs, longest.wallMs, kLongestStretchGoalMs,
        longest.wallMs <= kLongestStretchGoalMs ? "met" : "MISSED", longest.busyMs);
    // Machine-readable: name, ours, competitor or floor, ratio, goal, verdict.
    std::printf("RESULT\t%s %d rows, longest stall (ms)\t%.1f\t-\t-\t<= %.0f ms\t%s\n", what,
        kFileCount, longest.wallMs, kLongestStretchGoalMs,
        longest.wallMs <= kLongestStretchGoalMs ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench_list-XXXXXX"));
    const QStringList files = makeFiles(folder);
    if (files.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the media\n");
        return 1;
    }

    QWidget window;
    auto* grid = new MediaGrid;
    (new QVBoxLayout(&window))->addWidget(grid);
    window.resize(800, 600);
    window.show();
    CountingDialogs dialogs;
    const LibavMediaProber inspector;
    EventLoopWatch watch;
    QElapsedTimer clock;

    std::printf("%d files through the list commands on a shown window\n", kFileCount);
    QTimer::singleShot(0, [&] {
        watch.start();
        clock.start();
        addFiles(*grid, dialogs, &window, files, inspector);
        const double addMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        report("Add (probe and list)", addMs, watch.stop());
        std::printf("  rows listed %d, warnings %d\n", grid->lastRow(), dialogs.messages);

        grid->selectListRow(1);
        grid->selectAll();
        watch.start();
        clock.start();
        removeSelectedRows(*grid);
        const double removeMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        report("Remove (all rows selected)", removeMs, watch.stop());
        std::printf("  rows left %d, list empty: %s\n", grid->lastRow(),
            grid->isEmptyList() ? "yes" : "no");

        watch.start();
        clock.start();
        addDroppedFiles(*grid, dialogs, &window, {folder.path()}, inspector);
        const double dropMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        report("Drop (walk, probe, list)", dropMs, watch.stop());
        std::printf("  rows listed %d (the folder also holds the original), warnings %d\n",
            grid->lastRow(), dialogs.messages);
        app.quit();
    });
    return app.exec();
}
