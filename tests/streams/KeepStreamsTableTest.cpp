// Every shipped format keeps what its container holds of a rich film and of a tagged,
// covered music file: each format converts both with the real encoder through the batch
// engine, as a run of the window or of pellora-convert does, and ffprobe reads the results
// back. One table says what each format must hold and what its "left out" line says.
#include "engine/BatchEngine.h"
#include "engine/EncoderCommandLine.h"
#include "platform/StreamKeepingChoice.h"
#include "presets/PresetCatalogue.h"
#include "presets/PresetChoices.h"
#include "support/MediaFixtures.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Ends with '/' so that file names appended to it, such as presets.xml, land inside the folder.
const QString programDir = QStringLiteral(PELLORA_PROGRAM_DIR "/");
// ffprobe is taken from the folder that holds the ffmpeg binary, under the bare name ffprobe.
const QString ffprobe = QFileInfo(QStringLiteral(PELLORA_FFMPEG)).dir().filePath("ffprobe");

// What a converted file holds, as ffprobe reads it.
struct Held {
    // Counts video streams not flagged as attached pictures; a cover that ffprobe reports as video
    // counts in covers instead.
    int video = 0;
    int audio = 0;
    // One entry per subtitle stream in stream order, empty where the stream has no language tag,
    // so two tracks with the second untagged join to "eng,".
    QStringList subtitleLanguages;
    QStringList audioTitles; // a track's title, or its handler name where titles live there
    int chapters = 0;
    QString title;  // the file's title tag, wherever the container keeps it
    int covers = 0; // attached pictures
    int fonts = 0;  // other attachments
    // Empty when ffmpeg decoded every video and audio stream without a message and exited with 0.
    QString decodeErrors;
};

// The film: H.264, English and German audio (the German one titled "Kommentar"), English
// SRT and French ASS subtitles, two chapters, a title, a cover and a font attached.
struct FilmRow {
    // Must equal the catalogue's format name at the same index, because the rows follow the
    // catalogue's order.
    const char* format;
    int video;
    int audio;
    // Compared with the read-back languages joined by commas.
    const char* subtitleLanguages;
    const char* audioTitle; // the German track's title as read back; empty: none kept
    int chapters;
    // True expects "Film title" read back; false expects an empty title.
    bool title;
    // True expects exactly one attached picture in the converted film; false expects none.
    bool cover;
    // The number of attachment streams that are not attached pictures.
    int fonts;
    // The exact line the engine reports for the film job; it is empty when the engine reports
    // nothing, since a missing entry reads back as an empty string.
    const char* leftOut;
    // The music: FLAC with a title, an artist and a front cover.
    bool musicTags;
    bool musicCover;
};

// clang-format off
const FilmRow table[] = {
  //  format  v  a  subtitles  audio title  ch title  cover  fonts
    {"mp4",   1, 2, "eng,fre", "Kommentar", 2, true,  true,  0,
     "left out: 1 attachment (MP4 holds none)", true, true},
    {"mkv",   1, 2, "eng,fre", "Kommentar", 2, true,  true,  1, "", true, true},
    {"webm",  1, 2, "eng,fre", "Kommentar", 2, true,  false, 0,
     "left out: 1 attachment (WebM holds none), cover art (WebM holds none)", true, false},
    {"avi",   1, 2, "",        "Kommentar", 0, true,  false, 0,
     "left out: 2 subtitle tracks (AVI holds none of their kind), 1 attachment (AVI holds "
     "none), cover art (AVI holds none), 2 chapters (AVI holds none)", true, false},
    {"mov",   1, 2, "eng,",    "Kommentar", 2, true,  false, 0,
     "left out: 1 attachment (MOV holds none), cover art (MOV holds none)", true, false},
    {"dvd",   1, 2, "",        "",          0, false, false, 0,
     "left out: 2 subtitle tracks (MPEG holds none of their kind), 1 attachment (MPEG holds "
     "none), cover art (MPEG holds none), 2 chapters (MPEG holds none), tags (MPEG holds none)",
     false, false},
    // Ogg has no track titles: the file's title stands in each track's comments.
    {"ogv",   1, 2, "",        "Film title", 0, true,  false, 0,
     "left out: 2 subtitle tracks (Ogg holds none), 1 attachment (Ogg holds none), cover art "
     "(Ogg holds none), 2 chapters (Ogg holds none)", true, false},
    {"wmv",   1, 2, "",        "",          2, true,  false, 0,
     "left out: 2 subtitle tracks (WMV holds none), 1 attachment (WMV holds none), cover art "
     "(WMV holds none)", true, false},
    {"flv",   1, 1, "",        "",          0, true,  false, 0,
     "left out: 1 audio track (FLV holds one), 2 subtitle tracks (FLV holds none), 1 "
     "attachment (FLV holds none), cover art (FLV holds none), 2 chapters (FLV holds none)",
     true, false},
    {"tgp",   1, 2, "eng,fre", "Kommentar", 2, false, false, 0,
     "left out: 1 attachment (3GP holds none), cover art (3GP holds none), tags (3GP holds "
     "none)", false, false},
    {"mp3",   0, 1, "",        "",          2, true,  true,  0,
     "left out: 1 audio track (MP3 holds one), 2 subtitle tracks (MP3 holds none), 1 "
     "attachment (MP3 holds none)", true, true},
    {"m4a",   0, 1, "",        "",          2, true,  true,  0,
     "left out: 1 audio track (M4A holds one), 2 subtitle tracks (M4A holds none), 1 "
     "attachment (M4A holds none)", true, true},
    {"flac",  0, 1, "",        "",          0, true,  true,  0,
     "left out: 1 audio track (FLAC holds one), 2 subtitle tracks (FLAC holds none), 1 "
     "attachment (FLAC holds none), 2 chapters (FLAC holds none)", true, true},
    {"wav",   0, 1, "",        "",          0, true,  false, 0,
     "left out: 1 audio track (WAV holds one), 2 subtitle tracks (WAV holds none), 1 "
     "attachment (WAV holds none), cover art (WAV holds none), 2 chapters (WAV holds none)",
     true, false},
    {"ogg",   0, 1, "",        "",          0, true,  true,  0,
     "left out: 1 audio track (Ogg holds one), 2 subtitle tracks (Ogg holds none), 1 "
     "attachment (Ogg holds none), 2 chapters (Ogg holds none)", true, true},
    {"opus",  0, 1, "",        "",          2, true,  true,  0,
     "left out: 1 audio track (Opus holds one), 2 subtitle tracks (Opus holds none), 1 "
     "attachment (Opus holds none)", true, true},
    {"ac3",   0, 1, "",        "",          0, false, false, 0,
     "left out: 1 audio track (AC-3 holds one), 2 subtitle tracks (AC-3 holds none), 1 "
     "attachment (AC-3 holds none), cover art (AC-3 holds none), 2 chapters (AC-3 holds "
     "none), tags (AC-3 holds none)", false, false},
};
// clang-format on

QJsonObject probe(const QString& path)
{
    QProcess process;
    // Asks for streams, chapters and the format block as JSON, and logs only errors.
    process.start(ffprobe,
        {"-v", "error", "-show_streams", "-show_chapters", "-show_format", "-of", "json", path});
    // A run that does not end within 60 s gives an empty object, which held() reads as no streams,
    // no chapters and no title.
    if (!process.waitForFinished(60000))
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Decoding every picture and sound of the file, errors only.
QString decodeErrors(const QString& path)
{
    QProcess process;
    // Merged so that the errors ffmpeg writes on stderr come back through readAll().
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The ? marks make each map optional, so a file with no video stream still decodes; -f null
    // throws the decoded frames away.
    process.start(QStringLiteral(PELLORA_FFMPEG),
        {"-v", "error", "-i", path, "-map", "0:v?", "-map", "0:a?", "-f", "null", "-"});
    if (!process.waitForFinished(60000))
        return QStringLiteral("did not end");
    const QString errors = QString::fromUtf8(process.readAll());
    // A non-zero exit appends " (failed)", so even a failure that printed nothing reads as
    // non-empty.
    return process.exitCode() == 0 ? errors : errors + QStringLiteral(" (failed)");
}

Held held(const QString& path)
{
    const QJsonObject read = probe(path);
    Held held;
    // The format-level title tag is taken first.
    const QString formatTitle = read["format"].toObject()["tags"].toObject()["title"].toString();
    held.title = formatTitle;
    for (const QJsonValue& value : read["streams"].toArray()) {
        const QJsonObject stream = value.toObject();
        const QJsonObject tags = stream["tags"].toObject();
        const QString type = stream["codec_type"].toString();
        // While no title is known, the first stream title tag met takes its place, so a container
        // that keeps tags per stream still yields a title.
        if (held.title.isEmpty())
            held.title = tags["title"].toString(); // Ogg keeps the file's tags in each stream
        // Checked before the codec type because a cover appears as a video stream with this
        // disposition: the music file's PNG counts as one cover and zero video.
        if (stream["disposition"].toObject()["attached_pic"].toInt() == 1) {
            ++held.covers;
        } else if (type == u"video") {
            ++held.video;
        } else if (type == u"audio") {
            ++held.audio;
            const QString title = tags["title"].toString();
            const QString handler = tags["handler_name"].toString();
            // One entry per audio stream: the title, else the handler name unless it is the
            // generic SoundHandler, else empty. Index 1 is therefore the second audio stream, the
            // German one.
            held.audioTitles += !title.isEmpty() ? title
                : handler != u"SoundHandler"     ? handler
                                                 : QString();
        } else if (type == u"subtitle") {
            held.subtitleLanguages += tags["language"].toString();
        } else if (type == u"attachment") {
            // Counts any attachment stream, whatever its MIME type; film.mkv carries both the JPEG
            // and the font this way.
            ++held.fonts;
        }
    }
    held.chapters = int(read["chapters"].toArray().size());
    // Runs a second process that decodes the whole file.
    held.decodeErrors = decodeErrors(path);
    return held;
}

// Suite fixture: the film and the music are made once in a shared temporary folder and used for
// every format by the single test. work_ is static because the suite hooks are static.
class KeepStreamsTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // work_ holds the sources, their helper files and one output folder per format.
        work_ = new QTemporaryDir;
        // ASSERT_TRUE returns from this hook on failure, so the music file is not made when the
        // film fails.
        ASSERT_TRUE(makeFilm(work_->filePath("film.mkv")));
        ASSERT_TRUE(makeMusic(work_->filePath("music.flac")));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder along with everything written in it.
        delete work_;
        work_ = nullptr;
    }

    static bool makeFilm(const QString& path)
    {
        const QString subtitles = work_->filePath("film.srt");
        const QString styled = work_->filePath("film.ass");
        const QString chapters = work_->filePath("film.ffmetadata");
        const QString cover = work_->filePath("cover.jpg");
        const QString font = work_->filePath("font.ttf");
        // Each && stops at the first write or ffmpeg run that fails and returns false. The inputs
        // are numbered 0 for the pattern, 1 and 2 for the tones, 3 for the SRT, 4 for the ASS and
        // 5 for the metadata file, whose global title and two chapters (0–500 ms and 500–1000 ms)
        // reach the film through -map_metadata 5 and -map_chapters 5.
        return fixtures::writeFile(subtitles, "1\n00:00:00,000 --> 00:00:00,800\nHello\n\n")
            && fixtures::writeFile(styled,
                "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, "
                "Fontsize\nStyle: Default,Arial,20\n\n[Events]\nFormat: Layer, Start, End, "
                "Style, Text\nDialogue: 0,0:00:00.00,0:00:00.80,Default,Bonjour\n")
            && fixtures::writeFile(chapters,
                ";FFMETADATA1\ntitle=Film title\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\n"
                "title=One\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=500\nEND=1000\ntitle=Two\n")
            // A font attachment is any file the container carries; its bytes do not matter.
            && fixtures::writeFile(font, QByteArray("\0\1\0\0font", 8))
            && fixtures::runFfmpeg(
                {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=5", "-frames:v", "1", cover})
            && fixtures::runFfmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-f",
                "lavfi", "-i", "sine=f=440:r=8000", "-f", "lavfi", "-i", "sine=f=660:r=8000", "-i",
                subtitles, "-i", styled, "-i", chapters, "-t", "1", "-map", "0:v", "-map", "1:a",
                "-map", "2:a", "-map", "3", "-map", "4", "-map_metadata", "5", "-map_chapters", "5",
                "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", "-c:s", "copy",
                "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=ger",
                "-metadata:s:a:1", "title=Kommentar", "-metadata:s:s:0", "language=eng",
                "-metadata:s:s:1", "language=fre", "-attach", cover, "-metadata:s:t:0",
                "mimetype=image/jpeg", "-attach", font, "-metadata:s:t:1",
                "mimetype=application/x-truetype-font", path});
    }

    static bool makeMusic(const QString& path)
    {
        const QString cover = work_->filePath("front.png");
        // First makes a 64x64 PNG. Then it makes a one-second FLAC tone with that picture copied
        // in as a stream flagged attached_pic, plus global title and artist tags.
        return fixtures::runFfmpeg(
                   {"-f", "lavfi", "-i", "testsrc=size=64x64:rate=5", "-frames:v", "1", cover})
            && fixtures::runFfmpeg({"-f", "lavfi", "-i", "sine=f=330:r=22050", "-i", cover, "-t",
                "1", "-map", "0", "-map", "1", "-c:a", "flac", "-c:v", "copy", "-disposition:v",
                "attached_pic", "-metadata:s:v", "comment=Cover (front)", "-metadata",
                "title=Song title", "-metadata", "artist=Somebody", path});
    }

    // A raw pointer that SetUpTestSuite creates and TearDownTestSuite deletes and resets.
    static QTemporaryDir* work_;
};

QTemporaryDir* KeepStreamsTable::work_ = nullptr;

// The run of one format over both files, with the catalogue's first codecs and qualities.
struct FormatRun {
    // Set by the engine's finished signal; the test waits on it.
    bool finished = false;
    // Keyed by job index, 0 for the film and 1 for the music; a job that never reports is absent,
    // and value() then gives a default outcome.
    QMap<int, JobOutcome> outcomes;
    // Holds entries only for jobs whose streamsLeftOut signal fired.
    QMap<int, QString> leftOut;
};

TEST_F(KeepStreamsTable, EveryFormatKeepsWhatItsContainerHolds)
{
    PresetCatalogue catalogue;
    // The catalogue and the container table are read from the build's program folder.
    ASSERT_TRUE(catalogue.load(programDir + "presets.xml"));
    const ContainerTable containers = containerTableBeside(programDir + "presets.xml");
    const QStringList formats = formatNames(catalogue);
    // A catalogue format without a row, or a row too many, fails here before any conversion
    // starts.
    ASSERT_EQ(formats.size(), std::size(table)) << "one row for each shipped format";

    for (int format = 0; format < formats.size(); ++format) {
        const FilmRow& row = table[format];
        const QString id = catalogue.formatEntry(format).name();
        SCOPED_TRACE(id.toStdString());
        // Ties the row to the format by name, so a reordered catalogue or table fails here instead
        // of checking the wrong expectations.
        ASSERT_EQ(id, QString::fromLatin1(row.format));

        EncoderSettings settings;
        settings.formatIndex = format;
        // Video and audio get the same setup: output is on only where the format has that stream
        // section, with the first codec and that codec's first quality name.
        for (auto [choice, section] : {std::pair{&settings.video, StreamSection::Video},
                 std::pair{&settings.audio, StreamSection::Audio}}) {
            choice->output = hasStreamSection(catalogue, format, section);
            choice->codecIndex = 0;
            choice->quality = {0, qualityNames(catalogue, format, section, 0).value(0)};
        }
        // One folder per format, named by its id, so the outputs and leftovers of different
        // formats never mix.
        const QString target = work_->filePath(id) + u'/';
        ASSERT_TRUE(QDir().mkpath(target));
        BatchPlan plan;
        plan.programDir = programDir;
        plan.options = buildEncoderArguments(catalogue, settings);
        plan.targetDir = target;
        plan.extension = extensionNames(catalogue, format).value(0);
        // Lets the film and the music convert at the same time.
        plan.simultaneous = 2;
        plan.jobs = {{work_->filePath("film.mkv"), 1}, {work_->filePath("music.flac"), 1}};
        plan.listedSources = {plan.jobs[0].source, plan.jobs[1].source};
        // Stream keeping is requested for this format, and the run goes on only when the call
        // grants it.
        plan.keepStreams = streamKeeping(true, containers, catalogue, settings);
        ASSERT_TRUE(plan.keepStreams);

        BatchEngine engine;
        FormatRun run;
        // The lambdas record each signal into run by reference.
        QObject::connect(&engine, &BatchEngine::jobFinished,
            [&run](int job, JobOutcome outcome) { run.outcomes[job] = outcome; });
        QObject::connect(&engine, &BatchEngine::streamsLeftOut,
            [&run](int job, const QString& line) { run.leftOut[job] = line; });
        QObject::connect(&engine, &BatchEngine::finished, [&run] { run.finished = true; });
        engine.start(plan);
        // Waits up to 180 s; on a timeout the ASSERT ends the whole test, so the remaining formats
        // are not run.
        ASSERT_TRUE(waitUntil([&run] { return run.finished; }, 180000));
        EXPECT_EQ(run.outcomes.value(0), JobOutcome::Converted);
        EXPECT_EQ(run.outcomes.value(1), JobOutcome::Converted);
        // Only the film's line is checked; the music's line is ignored.
        EXPECT_EQ(run.leftOut.value(0), QString::fromUtf8(row.leftOut));
        // Lists hidden entries too and keeps those whose names contain ".pellora-"; none may
        // remain after the run.
        EXPECT_EQ(QDir(target)
                      .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                      .filter(".pellora-"),
            QStringList())
            << "the private folder and the cover files in it are gone";

        // Reads back the film's output at the path the engine chose.
        const Held film = held(engine.targetOf(0));
        EXPECT_EQ(film.video, row.video);
        EXPECT_EQ(film.audio, row.audio);
        EXPECT_EQ(film.subtitleLanguages.join(u','), QString::fromLatin1(row.subtitleLanguages));
        // value(1) gives an empty string when fewer than two audio tracks came through, as for FLV
        // and the audio-only formats, which matches their empty row entry.
        EXPECT_EQ(film.audioTitles.value(1), QString::fromUtf8(row.audioTitle));
        EXPECT_EQ(film.chapters, row.chapters);
        EXPECT_EQ(film.title, row.title ? QStringLiteral("Film title") : QString());
        EXPECT_EQ(film.covers, row.cover ? 1 : 0);
        EXPECT_EQ(film.fonts, row.fonts);
        // Both outputs must decode without any error message.
        EXPECT_EQ(film.decodeErrors, QString());

        // Every format must keep the music's single audio track and show no video, because a kept
        // cover counts only in covers.
        const Held music = held(engine.targetOf(1));
        EXPECT_EQ(music.audio, 1);
        EXPECT_EQ(music.video, 0);
        EXPECT_EQ(music.title, row.musicTags ? QStringLiteral("Song title") : QString());
        EXPECT_EQ(music.covers, row.musicCover ? 1 : 0);
        EXPECT_EQ(music.decodeErrors, QString());
    }
}

} // namespace
