// Keeping every stream, measured from outside as a user runs it:
//  - a 60 s 1280x720 MKV (H.264, AAC, a subtitle, chapters) to MKV with video and audio
//    copied and everything kept, by pellora-convert, against `ffmpeg -map 0 -c copy` on the
//    same file: what the look into the source and the plan cost;
//  - a 30 s FLAC with a 1 MB cover to Opus by pellora-convert (the cover travels in a metadata
//    file), against the encoder converting the audio alone.
// Rounds alternate the two sides; the median of the rounds' ratios is reported.
//   build/bench/bench_streams
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 5;
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");
const QString encoder = programDir + QStringLiteral("Engine.dll");

// Seconds the program took; negative when it failed.
double timed(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(
            stderr, "failed: %s %s\n", qPrintable(program), qPrintable(arguments.join(' ')));
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

bool encode(const QStringList& arguments)
{
    return timed(encoder, QStringList{"-y", "-v", "error"} + arguments) >= 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs both sides `rounds` times and prints the rounds and the RESULT line.
bool compare(const char* measure, const char* goalText, double goal, const QStringList& ours,
    const QStringList& theirs)
{
    std::vector<double> ourTimes, theirTimes, ratios;
    for (int round = 0; round < rounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        const double first
            = oursFirst ? timed(programDir + "pellora-convert", ours) : timed(encoder, theirs);
        const double second
            = oursFirst ? timed(encoder, theirs) : timed(programDir + "pellora-convert", ours);
        if (first < 0 || second < 0)
            return false;
        ourTimes.push_back(oursFirst ? first : second);
        theirTimes.push_back(oursFirst ? second : first);
        ratios.push_back(ourTimes.back() / theirTimes.back());
        std::printf("%s, round %d: ours %.3f s, theirs %.3f s, ratio %.3f\n", measure, round + 1,
            ourTimes.back(), theirTimes.back(), ratios.back());
    }
    const double ratio = median(ratios);
    std::printf("RESULT\t%s (s)\t%.3f\t%.3f\t%.3f\t%s\t%s\n", measure, median(ourTimes),
        median(theirTimes), ratio, goalText, ratio <= goal ? "met" : "MISSED");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    qputenv("XDG_CONFIG_HOME", work.filePath("config").toUtf8());
    const auto path
        = [&work](const char* name) { return work.filePath(QString::fromLatin1(name)); };
    QDir().mkpath(path("ours"));

    // A 2 s clip repeated without re-encoding is quick to make and as long as needed.
    QFile subtitles(path("film.srt"));
    if (!subtitles.open(QIODevice::WriteOnly)
        || subtitles.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n") < 0)
        return 1;
    subtitles.close();
    QFile chapters(path("chapters.ffmetadata"));
    if (!chapters.open(QIODevice::WriteOnly)
        || chapters.write(";FFMETADATA1\ntitle=Film\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\n"
                          "END=30000\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=30000\nEND=60000\n")
            < 0)
        return 1;
    chapters.close();
    if (!encode({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=25", "-f", "lavfi", "-i",
            "sine=r=48000", "-t", "2", "-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac",
            path("clip.mkv")})
        || !encode({"-stream_loop", "29", "-i", path("clip.mkv"), "-i", path("film.srt"), "-i",
            path("chapters.ffmetadata"), "-map", "0", "-map", "1", "-map_metadata", "2",
            "-map_chapters", "2", "-c", "copy", path("film.mkv")})) {
        std::fprintf(stderr, "could not make the film\n");
        return 1;
    }
    // A noise picture does not compress: about 1 MB as PNG.
    if (!encode({"-f", "lavfi", "-i",
            "nullsrc=size=840x840,format=rgb24,geq=r=random(1)*255:g=random(2)*255:b=random(3)*255",
            "-frames:v", "1", path("cover.png")})
        || !encode({"-f", "lavfi", "-i", "sine=r=44100", "-i", path("cover.png"), "-t", "30",
            "-map", "0", "-map", "1", "-c:a", "flac", "-c:v", "copy", "-disposition:v",
            "attached_pic", path("music.flac")})) {
        std::fprintf(stderr, "could not make the music\n");
        return 1;
    }
    std::printf("cover: %lld bytes\n", QFileInfo(path("cover.png")).size());

    const QStringList keep{"-q", "--streams", "all", "-t", path("ours")};
    const bool film = compare("MKV 60 s 720p to MKV, copied, all kept, vs ffmpeg -map 0 -c copy",
        "<= 1.05", 1.05,
        keep
            + QStringList{"-f", "Matroska (MKV)", "--copy-video", "--copy-audio", path("film.mkv")},
        {"-y", "-v", "error", "-i", path("film.mkv"), "-map", "0", "-c", "copy",
            path("theirs.mkv")});
    const bool cover = compare("FLAC 30 s with a 1 MB cover to Opus, cover kept, vs audio alone",
        "<= 1.10", 1.10,
        keep + QStringList{"-f", "Opus audio", "--audio-quality", "128 kbit/s", path("music.flac")},
        {"-y", "-v", "error", "-i", path("music.flac"), "-map", "0:a", "-c:a", "libopus", "-b:a",
            "128k", path("theirs.opus")});
    return film && cover ? 0 : 1;
}
