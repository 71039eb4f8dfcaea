// Probing speed: our inspector (through probeMedia, as Add uses it) against one ffprobe
// process per file, and against a bare libavformat open + find_stream_info + close loop,
// the least any in-process prober has to do. 500 small files of mixed formats.
#include "media/MediaProbe.h"
#include "platform/LibavMediaProber.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFileCount = 500;
constexpr int kRounds = 5;
constexpr int kFfprobeSample = 100; // ffprobe is slow: every fifth file

struct Sample {
    const char* name;
    QStringList arguments;
};

QStringList lavfi(const QString& source)
{
    // Builds the arguments for one lavfi input to ffmpeg; joining two of these gives the clip
    // samples a video input and an audio input.
    return {"-f", "lavfi", "-i", source};
}

const QString kVideo = QStringLiteral("testsrc=size=160x120:rate=25:duration=1");
const QString kTone = QStringLiteral("sine=frequency=440:duration=1");

// Ten recipes, each a list of ffmpeg arguments that makeFiles ends with the output path; where no
// codec is named, ffmpeg picks the codecs from the file's extension.
const Sample kSamples[] = {
    {"clip.mp4", lavfi(kVideo) + lavfi(kTone)},
    {"clip.mkv", lavfi(kVideo) + lavfi(kTone) + QStringList{"-c:v", "mpeg4", "-c:a", "libvorbis"}},
    {"clip.ts", lavfi(kVideo) + lavfi(kTone) + QStringList{"-c:v", "mpeg2video", "-c:a", "mp2"}},
    {"clip.avi", lavfi(kVideo) + lavfi(kTone) + QStringList{"-c:v", "mjpeg", "-c:a", "pcm_s16le"}},
    {"clip.webm",
        lavfi(kVideo) + lavfi(kTone) + QStringList{"-c:v", "libvpx", "-deadline", "realtime"}},
    {"tone.wav", lavfi(kTone)},
    {"tone.mp3", lavfi(kTone)},
    {"tone.ogg", lavfi(kTone)},
    {"tone.flac", lavfi(kTone)},
    {"tone.m4a", lavfi(kTone)},
};

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-y", "-loglevel", "error"} + arguments);
    // True only when ffmpeg finishes within 60 s with exit code 0; a program that cannot start or
    // that hangs counts as a failure.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}

QStringList makeFiles(const QTemporaryDir& folder)
{
    QStringList originals;
    for (const Sample& sample : kSamples) {
        const QString path = folder.filePath(QString::fromUtf8(sample.name));
        // If ffmpeg cannot make any one sample, the whole set is dropped, and main exits with 1 on
        // the empty list.
        if (!runFfmpeg(sample.arguments + QStringList{path})) {
            std::fprintf(stderr, "ffmpeg could not make %s\n", sample.name);
            return {};
        }
        originals << path;
    }
    QStringList files;
    for (int index = 0; index < kFileCount; ++index) {
        // The 500 files cycle through the ten originals: index 37 takes original 7, tone.ogg, and
        // becomes 37-tone.ogg, so every probed path is a separate file.
        const QString& original = originals[index % originals.size()];
        const QString copy = folder.filePath(
            QStringLiteral("%1-%2").arg(index).arg(QFileInfo(original).fileName()));
        QFile::copy(original, copy);
        files << copy;
    }
    return files;
}

// Microseconds per file for one pass of probe over files; the count of files it took for media.
double timePerFile(
    const QStringList& files, const std::function<bool(const QString&)>& probe, int& recognised)
{
    recognised = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString& file : files)
        recognised += probe(file) ? 1 : 0;
    // Nanoseconds become microseconds, then a per-file figure: 2.5e9 ns over 500 files gives 5000
    // us per file.
    return static_cast<double>(timer.nsecsElapsed()) / 1000.0 / files.size();
}

bool bareLibav(const QString& path)
{
    AVFormatContext* context = nullptr;
    if (avformat_open_input(&context, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return false;
    // A file counts as recognised only if stream info was found and it has at least one stream;
    // the context is closed in both cases.
    const bool found = avformat_find_stream_info(context, nullptr) >= 0 && context->nb_streams > 0;
    avformat_close_input(&context);
    return found;
}

bool ffprobe(const QString& path)
{
    QProcess process;
    process.start(
        QStringLiteral("ffprobe"), {"-v", "error", "-show_format", "-show_streams", path});
    // Recognised when ffprobe exits 0 within 30 s and its -show_streams output names at least one
    // codec_type.
    return process.waitForFinished(30000) && process.exitCode() == 0
        && process.readAllStandardOutput().contains("codec_type=");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Only ffprobe is looked up here; a missing ffmpeg shows up as makeFiles failing on the first
    // sample.
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty()) {
        std::fprintf(stderr, "ffprobe is not installed\n");
        return 1;
    }
    // The XXXXXX part is filled in to make a unique folder, which is removed with its files when
    // main returns.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/bench_probe-XXXXXX"));
    const QStringList files = makeFiles(folder);
    if (files.isEmpty())
        return 1;
    QStringList ffprobeFiles;
    // The step is 500 / 100 = 5, so files 0, 5, ..., 495 are taken: 100 files, one in every five.
    for (int index = 0; index < files.size(); index += files.size() / kFfprobeSample)
        ffprobeFiles << files[index];

    const LibavMediaProber inspector;
    const auto ours = [&](const QString& path) { return probeMedia(path, inspector).has_value(); };

    int recognisedOurs = 0;
    int recognisedBare = 0;
    int recognisedFfprobe = 0;
    // Warm the page cache and libav's one-time set-up before measuring; ours first, which
    // loads libav and quiets its log for both.
    timePerFile(files, ours, recognisedOurs);
    timePerFile(files, bareLibav, recognisedBare);
    // Alternate the two in-process loops so that both see the same machine state.
    double oursUs = 1e30;
    double bareUs = 1e30;
    // Each round times both loops once and keeps the fastest pass of each; the recognised counts
    // come from the last round's passes, since timePerFile resets them.
    for (int round = 0; round < kRounds; ++round) {
        oursUs = std::min(oursUs, timePerFile(files, ours, recognisedOurs));
        bareUs = std::min(bareUs, timePerFile(files, bareLibav, recognisedBare));
    }
    // ffprobe gets one pass with no warm-up and no rounds, over the 100 sampled files, so its time
    // is divided by 100.
    const double ffprobeUs = timePerFile(ffprobeFiles, ffprobe, recognisedFfprobe);

    std::printf("probing %d files of %zu formats (best of %d rounds; ffprobe on %lld of them)\n",
        static_cast<int>(files.size()), std::size(kSamples), kRounds,
        static_cast<long long>(ffprobeFiles.size()));
    std::printf("  our inspector (probeMedia)  %9.1f us/file  recognised %d/%d\n", oursUs,
        recognisedOurs, static_cast<int>(files.size()));
    std::printf("  bare libavformat loop       %9.1f us/file  recognised %d/%d\n", bareUs,
        recognisedBare, static_cast<int>(files.size()));
    std::printf("  ffprobe, one process a file %9.1f us/file  recognised %d/%lld\n", ffprobeUs,
        recognisedFfprobe, static_cast<long long>(ffprobeFiles.size()));
    const double vsFfprobe = ffprobeUs / oursUs;
    // Example: ffprobe at 20000 us and ours at 1000 us give 20x, which is met; ours at 1100 us
    // against bare at 1000 us gives 1.10, within 1.2.
    const double vsBare = oursUs / bareUs;
    std::printf("  ffprobe / ours = %.1fx (goal >= 10x: %s)\n", vsFfprobe,
        vsFfprobe >= 10 ? "met" : "MISSED");
    std::printf(
        "  ours / bare    = %.2fx (goal <= 1.2x: %s)\n", vsBare, vsBare <= 1.2 ? "met" : "MISSED");
    // One machine-readable line per measure: name, ours, competitor or floor, ratio, goal, verdict.
    std::printf(
        "RESULT\tprobe a file, ours vs ffprobe process (us)\t%.1f\t%.1f\t%.3f\t<= 0.10\t%s\n",
        oursUs, ffprobeUs, oursUs / ffprobeUs, vsFfprobe >= 10 ? "met" : "MISSED");
    // The ratio column here is ours / bare, the same value as vsBare, while the line above prints
    // ours / ffprobe, so its 10x goal appears there as <= 0.10.
    std::printf(
        "RESULT\tprobe a file, ours vs bare libavformat (us)\t%.1f\t%.1f\t%.3f\t<= 1.2\t%s\n",
        oursUs, bareUs, vsBare, vsBare <= 1.2 ? "met" : "MISSED");
    return 0;
}
