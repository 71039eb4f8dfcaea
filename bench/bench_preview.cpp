// The preview against a bare libmpv player on the same 1080p H.264 file: the time from the
// double-click to the first frame drawn in the panel, and the processor time used while the
// file plays in the panel, where the bare player decodes the same file and throws the
// pictures away (video output "null"), the floor for any preview.
// The program loads libmpv when a preview first opens, so the very first open, which pays
// for that load, is reported on its own. This benchmark therefore does not link libmpv
// either: the bare player calls the same library through the program's loader, after the
// program's preview has loaded it.
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen build/bench/bench_preview
#include "media/MediaProbe.h"
#include "platform/JsonSettingsStore.h"
#include "platform/LibavMediaProber.h"
#include "platform/MpvLibrary.h"
#include "ui/MainWindow.h"
#include "ui/MediaGrid.h"
#include "ui/PreviewPanel.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int openRounds = 10;
constexpr int playMilliseconds = 4000;

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool makeFixture(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
        {"-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
            "testsrc2=size=1920x1080:rate=30:duration=6", "-f", "lavfi", "-i",
            "sine=frequency=440:duration=6", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset",
            "veryfast", "-c:a", "aac", "-shortest", path});
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

// Runs the real event loop, which sleeps while nothing happens, as it does in the program.
void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool runEventLoopUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMilliseconds)
            return false;
        // Returns as soon as one batch of events has been handled.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Measured {
    double loadingFirstFrameMs = 0; // the first open of the process, which loads the player
    std::vector<double> firstFrameMs;
    double playProcessorPercent = 0;
};

// The program's preview: a double-click on the row until the frame is in the panel.
bool measurePreview(MainWindow& window, Measured& measured)
{
    auto* list = window.findChild<MediaGrid*>(QStringLiteral("sgMedia"));
    auto* preview = window.findChild<PreviewPanel*>();
    auto* surface = window.findChild<QWidget*>(QStringLiteral("pnlPreview"));
    list->selectListRow(1);
    for (int round = 0; round <= openRounds; ++round) {
        preview->closePreview();
        QElapsedTimer clock;
        clock.start();
        emit list->gridDoubleClicked();
        if (!runEventLoopUntil(
                [&] { return preview->player() && preview->player()->hasVideoFrame(); }))
            return false;
        surface->repaint();
        const double milliseconds = clock.nsecsElapsed() / 1e6;
        if (round == 0)
            measured.loadingFirstFrameMs = milliseconds;
        else
            measured.firstFrameMs.push_back(milliseconds);
    }
    const double before = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    window.findChild<QToolButton*>(QStringLiteral("sbPlay"))->click();
    runEventLoopFor(playMilliseconds);
    measured.playProcessorPercent = 100 * (processorSeconds() - before) / (clock.elapsed() / 1e3);
    preview->closePreview();
    return true;
}

// A bare player: the same options that matter for decoding, no pictures drawn anywhere.
bool measureBarePlayer(const QByteArray& path, Measured& measured)
{
    const std::unique_ptr<const MpvLibrary> mpv = MpvLibrary::open(MpvLibrary::defaultFileName());
    if (!mpv)
        return false;
    std::setlocale(LC_NUMERIC, "C");
    auto runOnce = [&](bool play) -> bool {
        QElapsedTimer clock;
        clock.start();
        mpv_handle* handle = mpv->create();
        for (const char* option :
            {"config=no", "terminal=no", "vo=null", "hwdec=no", "audio-fallback-to-null=yes",
                "keep-open=yes", "idle=yes", "osc=no", "ytdl=no", "load-scripts=no"}) {
            const QByteArray text(option);
            const int equals = text.indexOf('=');
            mpv->setOptionString(
                handle, text.left(equals).constData(), text.mid(equals + 1).constData());
        }
        mpv->setOptionString(handle, "pause", play ? "no" : "yes");
        mpv->initialize(handle);
        const char* command[] = {"loadfile", path.constData(), nullptr};
        mpv->command(handle, command);
        bool ok = false;
        // The first frame has gone to the video output once playback (re)starts.
        for (;;) {
            const mpv_event* event = mpv->waitEvent(handle, 10);
            if (event->event_id == MPV_EVENT_PLAYBACK_RESTART) {
                ok = true;
                break;
            }
            if (event->event_id == MPV_EVENT_END_FILE || event->event_id == MPV_EVENT_NONE)
                break;
        }
        if (!play)
            measured.firstFrameMs.push_back(clock.nsecsElapsed() / 1e6);
        else if (ok) {
            const double before = processorSeconds();
            QElapsedTimer playClock;
            playClock.start();
            while (playClock.elapsed() < playMilliseconds)
                mpv->waitEvent(handle, 0.1);
            measured.playProcessorPercent
                = 100 * (processorSeconds() - before) / (playClock.elapsed() / 1e3);
        }
        mpv->terminateDestroy(handle);
        return ok;
    };
    for (int round = 0; round < openRounds; ++round) {
        if (!runOnce(false))
            return false;
    }
    return runOnce(true);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench-1080p.mp4"));
    if (!makeFixture(file)) {
        out << "could not make the 1080p fixture with ffmpeg\n";
        return 1;
    }

    QtUserDialogs dialogs;
    JsonSettingsStore store(folder.filePath(QStringLiteral("settings.json")));
    MainWindow window(MainWindowContext{QStringLiteral(PELLORA_PROGRAM_DIR "/"), &dialogs, &store});
    window.show();
    // Listed as Add lists it, after a look into the file (which loads libav).
    const std::optional<MediaFacts> listed = probeMedia(file, LibavMediaProber());
    if (!listed) {
        out << "the fixture was not recognised as media\n";
        return 1;
    }
    window.findChild<MediaGrid*>(QStringLiteral("sgMedia"))->writeMediaRow(*listed);

    Measured preview;
    Measured bare;
    if (!measurePreview(window, preview) || !measureBarePlayer(QFile::encodeName(file), bare)) {
        out << "playback failed\n";
        return 1;
    }

    out << "1080p H.264, 6 s, panel "
        << window.findChild<QWidget*>(QStringLiteral("pnlPreview"))->width() << "x"
        << window.findChild<QWidget*>(QStringLiteral("pnlPreview"))->height() << ", " << openRounds
        << " opens\n";
    out << QStringLiteral(
        "first frame drawn, preview:      median %1 ms (min %2, max %3); goal < 200 ms\n")
               .arg(median(preview.firstFrameMs), 0, 'f', 1)
               .arg(*std::min_element(preview.firstFrameMs.begin(), preview.firstFrameMs.end()), 0,
                   'f', 1)
               .arg(*std::max_element(preview.firstFrameMs.begin(), preview.firstFrameMs.end()), 0,
                   'f', 1);
    out << QStringLiteral("first frame drawn, first preview of the process (loads libmpv): %1 ms; "
                          "goal < 200 ms\n")
               .arg(preview.loadingFirstFrameMs, 0, 'f', 1);
    out << QStringLiteral("first frame out, bare libmpv:    median %1 ms; preview / bare = %2\n")
               .arg(median(bare.firstFrameMs), 0, 'f', 1)
               .arg(median(preview.firstFrameMs) / median(bare.firstFrameMs), 0, 'f', 2);
    out << QStringLiteral("processor while playing %1 s: preview %2 %, bare libmpv (vo=null) %3 %; "
                          "preview / bare = %4\n")
               .arg(playMilliseconds / 1000)
               .arg(preview.playProcessorPercent, 0, 'f', 1)
               .arg(bare.playProcessorPercent, 0, 'f', 1)
               .arg(preview.playProcessorPercent / bare.playProcessorPercent, 0, 'f', 2);
    // Machine-readable: name, ours, competitor or floor, ratio, goal, verdict.
    const double firstFrame = median(preview.firstFrameMs);
    out << QStringLiteral(
        "RESULT\tpreview first frame, vs bare libmpv (ms)\t%1\t%2\t%3\t< 200 ms\t%4\n")
               .arg(firstFrame, 0, 'f', 1)
               .arg(median(bare.firstFrameMs), 0, 'f', 1)
               .arg(firstFrame / median(bare.firstFrameMs), 0, 'f', 2)
               .arg(firstFrame < 200 ? "met" : "MISSED");
    out << QStringLiteral(
        "RESULT\tfirst preview of the process, loading libmpv (ms)\t%1\t%2\t%3\t< 200 ms\t%4\n")
               .arg(preview.loadingFirstFrameMs, 0, 'f', 1)
               .arg(median(bare.firstFrameMs), 0, 'f', 1)
               .arg(preview.loadingFirstFrameMs / median(bare.firstFrameMs), 0, 'f', 2)
               .arg(preview.loadingFirstFrameMs < 200 ? "met" : "MISSED");
    out << QStringLiteral(
        "RESULT\tpreview playing, vs bare libmpv vo=null (% CPU)\t%1\t%2\t%3\t-\t-\n")
               .arg(preview.playProcessorPercent, 0, 'f', 1)
               .arg(bare.playProcessorPercent, 0, 'f', 1)
               .arg(preview.playProcessorPercent / bare.playProcessorPercent, 0, 'f', 2);
    return 0;
}
