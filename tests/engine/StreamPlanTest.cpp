// The stream plan on its own: the arguments it gives the encoder for a rich source, the
// cover files it asks for, and what it does without them. The real muxers' verdict on these
// arguments is the table test of tests/streams.
#include "engine/StreamPlan.h"
#include "engine/CoverComment.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Only index, kind and codec are set; every other field keeps SourceStream's default.
SourceStream stream(int index, SourceStreamKind kind, const char* codec)
{
    SourceStream made;
    made.index = index;
    made.kind = kind;
    made.codec = QString::fromLatin1(codec);
    return made;
}

// A film as the reader gives it: video, two audio tracks (the second the default one), a
// text and a bitmap subtitle, a font and a JPEG cover.
SourceStreams film()
{
    SourceStreams source;
    source.streams += stream(0, SourceStreamKind::Video, "h264");
    source.streams += stream(1, SourceStreamKind::Audio, "aac");
    SourceStream commentary = stream(2, SourceStreamKind::Audio, "ac3");
    commentary.title = QStringLiteral("Kommentar");
    commentary.isDefault = true;
    source.streams += commentary;
    SourceStream text = stream(3, SourceStreamKind::Subtitle, "subrip");
    text.subtitleForm = SubtitleForm::Text;
    source.streams += text;
    SourceStream bitmap = stream(4, SourceStreamKind::Subtitle, "hdmv_pgs_subtitle");
    bitmap.subtitleForm = SubtitleForm::Bitmap;
    source.streams += bitmap;
    source.streams += stream(5, SourceStreamKind::Attachment, "ttf");
    SourceStream cover = stream(6, SourceStreamKind::Cover, "mjpeg");
    cover.picture = QByteArray(1 << 20, '\xff'); // a 1 MB picture
    source.streams += cover;
    // Chapters and tags matter only when the container lacks them: the audio-only test expects "3
    // chapters" and "tags" in the left-out line.
    source.chapterCount = 3;
    source.hasTags = true;
    return source;
}

// The container holds many video and audio tracks, only mov_text subtitles, chapters and tags,
// with the cover handling given. Tests change fields from here.
ContainerCapabilities container(ContainerCapabilities::Cover cover)
{
    ContainerCapabilities made;
    made.name = QStringLiteral("Box");
    made.video = ContainerCapabilities::Count::Many;
    made.audio = ContainerCapabilities::Count::Many;
    made.titles = ContainerCapabilities::TrackTitles::HandlerName;
    made.subtitleCodecs = {QStringLiteral("mov_text")};
    made.textSubtitleEncoder = QStringLiteral("mov_text");
    made.chapters = true;
    made.tags = true;
    made.cover = cover;
    return made;
}

TEST(StreamPlan, MapsEveryStreamTheContainerHoldsAndNamesTheRest)
{
    // The third argument carries video wanted, audio wanted and the base path for side files, as
    // the later calls with false values or an empty path show.
    const StreamPlan plan = planStreams(
        film(), container(ContainerCapabilities::Cover::Stream), {true, true, "/p/x"});
    // The default flag moves from the first audio track to the commentary (a:0 -default, a:1
    // +default), and the commentary's title goes into handler_name. The text subtitle becomes
    // mov_text. The JPEG cover is a second video stream, copied with a cover comment. The bitmap
    // subtitle 0:4 and the font 0:5 are not mapped.
    EXPECT_EQ(plan.outputArguments,
        QStringList({"-map", "0:0", "-map", "0:1", "-disposition:a:0", "-default", "-map", "0:2",
            "-metadata:s:a:1", "handler_name=Kommentar", "-disposition:a:1", "+default", "-map",
            "0:3", "-c:s:0", "mov_text", "-disposition:s:0", "-default", "-map", "0:6", "-c:v:1",
            "copy", "-metadata:s:v:1", "comment=Cover (front)"}));
    EXPECT_TRUE(plan.sideFiles.isEmpty());
    // Those two unmapped streams are named here, each with a reason built from the container's
    // name.
    EXPECT_EQ(leftOutLine(plan),
        "left out: 1 subtitle track (Box holds none of their kind), 1 attachment (Box holds "
        "none)");
}

TEST(StreamPlan, AudioOnlyContainersTakeTheDefaultTrackAndUserChoicesStand)
{
    ContainerCapabilities audioOnly = container(ContainerCapabilities::Cover::None);
    audioOnly.video = ContainerCapabilities::Count::None;
    audioOnly.audio = ContainerCapabilities::Count::One;
    audioOnly.chapters = false;
    audioOnly.tags = false;
    const StreamPlan plan = planStreams(film(), audioOnly, {true, true, "/p/x"});
    // With one audio track allowed, the default commentary (0:2) is the first stream mapped and
    // the AAC track is left out. No video is mapped, since the container holds none.
    EXPECT_EQ(plan.outputArguments.mid(0, 2), QStringList({"-map", "0:2"}));
    EXPECT_EQ(leftOutLine(plan),
        "left out: 1 audio track (Box holds one), 1 subtitle track (Box holds none of their "
        "kind), 1 attachment (Box holds none), cover art (Box holds none), 3 chapters (Box holds "
        "none), tags (Box holds none)");

    // The user's "no video" and "no audio" leave those out without a word.
    const StreamPlan noVideoNoAudio = planStreams(
        film(), container(ContainerCapabilities::Cover::Stream), {false, false, "/p/x"});
    EXPECT_FALSE(noVideoNoAudio.outputArguments.contains("0:0"));
    EXPECT_FALSE(noVideoNoAudio.outputArguments.contains("0:1"));
    EXPECT_TRUE(noVideoNoAudio.outputArguments.contains("0:6")) << "a cover is no video";
}

TEST(StreamPlan, CoversThatNeedAFileGetOneOrAreNamedWhenNoneCanBeWritten)
{
    // With Cover::Attachment, the 1 MB picture becomes a side file named after the base path plus
    // ".cover0". It is attached as image/jpeg with the name cover.jpg.
    const StreamPlan attached = planStreams(
        film(), container(ContainerCapabilities::Cover::Attachment), {true, true, "/p/x"});
    ASSERT_EQ(attached.sideFiles.size(), 1);
    EXPECT_EQ(attached.sideFiles[0].path, "/p/x.cover0");
    EXPECT_EQ(attached.sideFiles[0].content.size(), 1 << 20);
    EXPECT_EQ(attached.outputArguments.mid(attached.outputArguments.indexOf("-attach")),
        QStringList({"-attach", "/p/x.cover0", "-metadata:s:t:0", "mimetype=image/jpeg",
            "-metadata:s:t:0", "filename=cover.jpg"}));

    // With Cover::Comment, the cover goes into an ffmetadata side file read as a second input. The
    // closing -map_metadata options take metadata from both inputs.
    const StreamPlan commented = planStreams(
        film(), container(ContainerCapabilities::Cover::Comment), {true, true, "/p/x"});
    ASSERT_EQ(commented.sideFiles.size(), 1);
    EXPECT_EQ(
        commented.inputArguments, QStringList({"-f", "ffmetadata", "-i", "/p/x.cover.ffmetadata"}));
    EXPECT_TRUE(commented.outputArguments.join(' ').endsWith("-map_metadata 0 -map_metadata 1"));

    // With an empty base path no side file can be written, so neither cover form adds inputs or
    // -attach. The cover is listed in leftOutForSideFiles, which is also part of leftOut.
    for (const auto cover :
        {ContainerCapabilities::Cover::Attachment, ContainerCapabilities::Cover::Comment}) {
        const StreamPlan printed = planStreams(film(), container(cover), {true, true, {}});
        EXPECT_TRUE(printed.sideFiles.isEmpty());
        EXPECT_TRUE(printed.inputArguments.isEmpty());
        EXPECT_FALSE(printed.outputArguments.contains("-attach"));
        ASSERT_EQ(printed.leftOutForSideFiles.size(), 1);
        EXPECT_TRUE(printed.leftOut.contains(printed.leftOutForSideFiles[0]));
    }
}

// The metadata file's value, unescaped and decoded, is a FLAC PICTURE block of the cover.
TEST(StreamPlan, TheOggCoverCommentIsAnEscapedFlacPictureBlock)
{
    SourceStream cover = stream(0, SourceStreamKind::Cover, "png");
    cover.picture = QByteArray("\x89PNG=;#\\\n", 9);
    cover.width = 64;
    cover.height = 48;
    const QByteArray file = coverCommentFile(cover, pictureMimeType(cover.codec));
    const QByteArray start = ";FFMETADATA1\nMETADATA_BLOCK_PICTURE=";
    ASSERT_TRUE(file.startsWith(start));
    ASSERT_TRUE(file.endsWith('\n'));
    const QByteArray escaped = file.mid(start.size()).chopped(1);
    QByteArray value;
    // Drops each backslash and keeps the character after it. Any '=', ';', '#' or line feed that
    // is not escaped fails the test.
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\')
            ++i;
        else
            ASSERT_FALSE(QByteArray("=;#\n").contains(escaped[i])) << "unescaped at " << i;
        value += escaped[i];
    }
    const QByteArray block = QByteArray::fromBase64(value);
    // Reads a 32-bit big-endian number at a byte offset of the decoded block.
    const auto number
        = [&block](qsizetype at) { return qFromBigEndian<quint32>(block.constData() + at); };
    // Layout checked: picture type at 0, mime length 9 at 4 followed by "image/png", description
    // length 0 at 17, width at 21, height at 25, and data length at 37 with the picture from 41.
    // The fields at 29 and 33 are not checked.
    EXPECT_EQ(number(0), 3u) << "front cover";
    EXPECT_EQ(number(4), 9u);
    EXPECT_EQ(block.mid(8, 9), "image/png");
    EXPECT_EQ(number(17), 0u) << "no description";
    EXPECT_EQ(number(21), 64u);
    EXPECT_EQ(number(25), 48u);
    EXPECT_EQ(number(37), 9u);
    EXPECT_EQ(block.mid(41), cover.picture);
}

TEST(StreamPlan, ThePlannedInvocationPutsThePlanAroundTheCatalogueOptions)
{
    StreamPlan plan;
    plan.inputArguments = {"-f", "ffmetadata", "-i", "/p/m"};
    plan.outputArguments = {"-map", "0:1", "-c:v:0", "copy"};
    // The catalogue options are split on whitespace with extra blanks dropped, and "-vn" is absent
    // from the result. The input file comes first, then the plan's inputs, then the catalogue
    // options, then the plan's output arguments, with the output path last.
    const EncoderInvocation invocation = buildPlannedInvocation(
        "/prog/", "/in/a b.flac", "/out/x.mp3", " -f  mp3 -vn -acodec libmp3lame -q:a 2 ", plan);
    EXPECT_EQ(invocation.program, "/prog/Engine.dll");
    EXPECT_EQ(invocation.arguments,
        QStringList({"-i", "/in/a b.flac", "-f", "ffmetadata", "-i", "/p/m", "-f", "mp3", "-acodec",
            "libmp3lame", "-q:a", "2", "-map", "0:1", "-c:v:0", "copy", "/out/x.mp3"}));
}

} // namespace
