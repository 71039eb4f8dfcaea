// Probing real files: media made with ffmpeg at test time, and files of every kind that is
// not media, through probeMedia and the libavformat inspector.
#include "SampleFiles.h"

#include "media/MediaProbe.h"
#include "platform/LibavMediaProber.h"
#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string_view>

#include <fcntl.h>
#include <future>
#include <unistd.h>

namespace {

// ffmpeg arguments that read a test source generated by its lavfi input instead of a file.
QStringList lavfi(const QString& source)
{
    return {"-f", "lavfi", "-i", source};
}

// Each case adds its length in seconds to the end of these source descriptions.
const QString kVideo = QStringLiteral("testsrc=size=160x120:rate=25:duration=");
const QString kTone = QStringLiteral("sine=frequency=440:duration=");

struct MediaCase {
    const char* name;
    // The ffmpeg arguments that make the file; its output path is appended as the last argument.
    QStringList ffmpegArguments; // the output path follows
    const char* video;
    const char* audio;
    // The durationText the record must give; the others are "Yes" or "No".
    const char* duration;
};

void PrintTo(const MediaCase& media, std::ostream* out)
{
    *out << media.name;
}

// The expected lengths drop fractions: a 1.5 s tone reads 00:00:01. With uneven streams, 2.5 s of
// video and 3.7 s of tone, the file reads 00:00:03, which follows the longer stream.
const MediaCase kMediaCases[] = {
    {"two_audio_tracks.mkv",
        lavfi(kVideo + "2") + lavfi(kTone + "2") + lavfi("sine=frequency=880:duration=2")
            + QStringList{"-map", "0", "-map", "1", "-map", "2", "-c:v", "mpeg4"},
        "Yes", "Yes", "00:00:02"},
    {"tone.wav", lavfi(kTone + "1.5"), "No", "Yes", "00:00:01"},
    {"tone.ogg", lavfi(kTone + "2.2"), "No", "Yes", "00:00:02"},
    {"picture_only.mp4", lavfi(kVideo + "1.5"), "Yes", "No", "00:00:01"},
    {"uneven_streams.mkv",
        lavfi(kVideo + "2.5") + lavfi(kTone + "3.7") + QStringList{"-c:v", "mpeg4"}, "Yes", "Yes",
        "00:00:03"},
    {"broadcast.ts", lavfi(kVideo + "1") + lavfi(kTone + "1") + QStringList{"-c:v", "mpeg2video"},
        "Yes", "Yes", "00:00:01"},
    // An elementary stream has no container to tell a length.
    {"elementary.h264", lavfi(kVideo + "1") + QStringList{"-c:v", "libx264"}, "Yes", "No",
        "00:00:00"},
    // The cover picture of a song is not a video stream.
    {"song_with_cover.mp3",
        lavfi(kTone + "1") + lavfi("testsrc=size=64x64:duration=0.04")
            + QStringList{"-map", "0", "-map", "1", "-c:v", "mjpeg", "-frames:v", "1",
                "-disposition:v", "attached_pic"},
        "No", "Yes", "00:00:01"},
};

// Each case has its own temporary folder, so a file made by one case does not remain for the next.
class ProbeMediaFiles : public testing::TestWithParam<MediaCase> {
protected:
    QTemporaryDir folder;
    LibavMediaProber inspector;
};

TEST_P(ProbeMediaFiles, GivesTheRecordOfTheFile)
{
    const MediaCase& media = GetParam();
    const QString path = folder.filePath(QString::fromUtf8(media.name));
    ASSERT_TRUE(fixtures::runFfmpeg(media.ffmpegArguments + QStringList{path}));

    // An empty optional means the file was refused as media.
    const std::optional<MediaFacts> file = probeMedia(path, inspector);

    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->path, path);
    // The size must be the file's size on disk, whatever the container reports.
    EXPECT_EQ(file->sizeBytes, QFileInfo(path).size());
    EXPECT_EQ(file->hasVideo, std::string_view(media.video) == "Yes");
    EXPECT_EQ(file->hasAudio, std::string_view(media.audio) == "Yes");
    // Lengths are compared as shown text, so differences within one second don't fail the case.
    EXPECT_EQ(durationText(file->durationSeconds), QString::fromUtf8(media.duration));
}

// Cases are named by their index, because gtest test names may contain only letters, digits and
// underscores, and the file names contain dots.
INSTANTIATE_TEST_SUITE_P(Media, ProbeMediaFiles, testing::ValuesIn(kMediaCases),
    [](const testing::TestParamInfo<MediaCase>& info) { return std::to_string(info.index); });

// Files that are not media, each made in the folder by its maker; the maker returns the
// path to probe (or an empty text to skip the case on this machine).
struct NonMediaCase {
    const char* what;
    std::function<QString(const QDir&)> make;
};

void PrintTo(const NonMediaCase& nonMedia, std::ostream* out)
{
    *out << nonMedia.what;
}

// A failed write is recorded as a test failure, but the path is still returned and probed.
QString written(const QDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromUtf8(name));
    if (!fixtures::writeFile(path, bytes))
        ADD_FAILURE() << "could not write " << name;
    return path;
}

// A one-second video used as the source for the cut and the unreadable cases.
QString madeMp4(const QDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("source.mp4"));
    fixtures::makeVideo(path, 1);
    return path;
}

// Besides files that are not media, the list holds paths that cannot be read as files at all: a
// missing file, a directory, a device, a file with no permissions and one cut to 40 bytes.
const NonMediaCase kNonMediaCases[] = {
    {"plain text",
        [](const QDir& d) { return written(d, "notes.txt", "Shopping list\nmilk\neggs\n"); }},
    {"C++ source",
        [](const QDir& d) {
            return written(d, "main.cpp", "#include <cstdio>\nint main() { return 0; }\n");
        }},
    // .rs is a raster image extension to libavformat.
    {"Rust source",
        [](const QDir& d) {
            return written(d, "main.rs", "fn main() {\n    println!(\"hi\");\n}\n");
        }},
    // Extensions of raw audio and of terminal art: demuxers that take such files by name.
    {"text named as raw audio",
        [](const QDir& d) { return written(d, "notes.ub", "Shopping list\nmilk\neggs\n"); }},
    {"text named as G.722",
        [](const QDir& d) { return written(d, "notes.g722", "Shopping list\nmilk\neggs\n"); }},
    {"text named as terminal art",
        [](const QDir& d) { return written(d, "notes.ans", "Shopping list\nmilk\neggs\n"); }},
    {"JSON",
        [](const QDir& d) { return written(d, "data.json", R"({"name": "clip", "size": 3})"); }},
    {"zip archive", [](const QDir& d) { return written(d, "archive.zip", samples::zipArchive()); }},
    {"executable",
        [](const QDir& d) {
            const QString path = d.filePath(QStringLiteral("program"));
            // If /bin/true cannot be copied, the empty path makes the case skip.
            return QFile::copy(QStringLiteral("/bin/true"), path) ? path : QString();
        }},
    {"random bytes",
        [](const QDir& d) { return written(d, "random.bin", samples::randomBytes(256 * 1024)); }},
    {"empty file", [](const QDir& d) { return written(d, "empty.mkv", QByteArray()); }},
    {"zero bytes",
        [](const QDir& d) { return written(d, "zeros.bin", QByteArray(64 * 1024, '\0')); }},
    {"text named like a video",
        [](const QDir& d) { return written(d, "clip.mp4", "This is not a film.\n"); }},
    {"subtitles only",
        [](const QDir& d) {
            return written(d, "film.srt", "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n");
        }},
    {"media cut inside its header",
        [](const QDir& d) {
            const QString path = d.filePath(QStringLiteral("cut.mp4"));
            // Only the first 40 bytes of a valid MP4 are kept, which cuts the file inside its
            // header.
            return samples::copyStart(madeMp4(d), path, 40) ? path : QString();
        }},
    {"missing file", [](const QDir& d) { return d.filePath(QStringLiteral("gone.mp4")); }},
    {"directory",
        [](const QDir& d) {
            d.mkdir(QStringLiteral("folder.mkv"));
            return d.filePath(QStringLiteral("folder.mkv"));
        }},
    {"device", [](const QDir&) { return QStringLiteral("/dev/zero"); }},
    {"unreadable file",
        [](const QDir& d) {
            if (::geteuid() == 0)
                return QString(); // root reads every file
            const QString path = d.filePath(QStringLiteral("locked.mp4"));
            QFile::copy(madeMp4(d), path);
            // Empty permissions leave no one (except root) able to read the file.
            QFile::setPermissions(path, QFileDevice::Permissions());
            return path;
        }},
};

class ProbeNonMedia : public testing::TestWithParam<NonMediaCase> {
protected:
    QTemporaryDir folder;
    LibavMediaProber inspector;
};

TEST_P(ProbeNonMedia, RefusesTheFile)
{
    const QString path = GetParam().make(QDir(folder.path()));
    // Makers return an empty path when the case cannot be built on this machine; the case is then
    // skipped rather than failed.
    if (path.isEmpty())
        GTEST_SKIP() << "cannot make this case here";
    EXPECT_FALSE(probeMedia(path, inspector).has_value());
}

INSTANTIATE_TEST_SUITE_P(NonMedia, ProbeNonMedia, testing::ValuesIn(kNonMediaCases),
    [](const testing::TestParamInfo<NonMediaCase>& info) { return std::to_string(info.index); });

class ProbeLimits : public testing::Test {
protected:
    QTemporaryDir folder;
    LibavMediaProber inspector;
};

TEST_F(ProbeLimits, RefusesAFifoWithoutWaitingForAWriter)
{
    const QString path = folder.filePath(QStringLiteral("pipe.mp4"));
    // Opening a FIFO for reading blocks until a writer opens the other end.
    ASSERT_TRUE(samples::makeFifo(path));

    // The probe runs on another thread, so a blocking open shows up as a timeout instead of
    // hanging the test.
    auto probe = std::async(std::launch::async, [&] { return probeMedia(path, inspector); });
    const bool finished = probe.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!finished) {
        // Release the blocked reader so that the test can end.
        ::close(::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK));
    }
    ASSERT_TRUE(finished) << "probing a FIFO blocked";
    // get() is reached only after the probe has finished, so it does not block.
    EXPECT_FALSE(probe.get().has_value());
}

TEST_F(ProbeLimits, ShowsTheFullSizeOfAFileBeyondFourGibibytes)
{
    const QString path = folder.filePath(QStringLiteral("long recording.mp4"));
    ASSERT_TRUE(fixtures::makeVideo(path, 1));
    // 5368709120 is 5 × 1073741824 bytes (5 GiB), more than a 32-bit size can hold.
    ASSERT_TRUE(samples::extendTo(path, 5368709120));

    const std::optional<MediaFacts> file = probeMedia(path, inspector);

    ASSERT_TRUE(file.has_value());
    // A size cut to 32 bits would read 1073741824 here instead of the full 5368709120.
    EXPECT_EQ(file->sizeBytes, 5368709120);
    EXPECT_TRUE(file->hasVideo);
    EXPECT_EQ(durationText(file->durationSeconds), QStringLiteral("00:00:01"));
}

TEST_F(ProbeLimits, GivesUpWhenTheTimeLimitPasses)
{
    // A WAV header followed by gigabytes of padding: its demuxer walks the padding in tiny
    // steps looking for further chunks, which takes minutes.
    const QString path = folder.filePath(QStringLiteral("padded.wav"));
    ASSERT_TRUE(fixtures::makeAudio(path, 1));
    // The qint64 cast keeps the shift from overflowing int: 4 << 30 is 4294967296.
    ASSERT_TRUE(samples::extendTo(path, qint64(4) << 30));
    // An inspector with a 300 ms time limit, against a file its demuxer would take minutes to
    // walk.
    const LibavMediaProber hurried({.timeLimit = std::chrono::milliseconds(300)});

    // The default stop token never asks to stop, so only the time limit can end this probe.
    EXPECT_FALSE(hurried.inspect(path, {}).has_value());
}

TEST_F(ProbeLimits, StopsWhenAskedTo)
{
    const QString path = folder.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(fixtures::makeVideo(path, 1));
    std::stop_source stop;
    // The stop is requested before the probe starts, so the inspector must notice it at once.
    stop.request_stop();

    EXPECT_FALSE(inspector.inspect(path, stop.get_token()).has_value());
    // With a fresh token the same inspector succeeds, so a stopped probe leaves no state behind in
    // the inspector.
    EXPECT_TRUE(inspector.inspect(path, {}).has_value());
}

} // namespace
