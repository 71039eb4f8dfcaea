/*
 * Pins down how the encoder call is built. buildEncoderArguments turns a preset catalogue and the
 * chosen settings into one option text. buildEncoderInvocation and splitOptionText then turn that
 * text, the program folder, the source and the target into a program path and an argument list. A
 * parameterised suite loads one small catalogue once for every case; each case starts from the
 * worked-example settings, changes a few fields and compares the whole text character for
 * character. Other tests cover catalogues that were never loaded or have an unexpected root, and
 * how option text is split into words.
 */
#include "engine/EncoderCommandLine.h"
#include "presets/PresetCatalogue.h"
#include "support/MediaFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Format 0 carries the worked examples' values. Its first video codec has three quality
// entries, the second of which is itself named "Custom". Positions count every child, so
// the catalogue holds nothing but elements.
const char* const catalogueXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<presets>
  <avi name="AVI" tag="avi">
    <exts><e name="avi"/></exts>
    <videocodecs>
      <c name="MPEG-4" tag="mpeg4">
        <q name="Good" command="-qscale 4"/>
        <q name="Custom" command="-qscale 2"/>
        <q name="Fast" command="-qscale 8 -g 12"/>
      </c>
      <c name="No qualities" tag="msmpeg4"/>
      <c name="No tag"><q name="Only" command="-qscale 5"/></c>
      <c name="Quality without command" tag="h263"><q name="Plain"/></c>
    </videocodecs>
    <audiocodecs>
      <c name="MP2" tag="mp2"><q name="192" command="-ab 192000"/></c>
    </audiocodecs>
  </avi>
  <mp3 name="Audio only" tag="mp3">
    <exts><e name="mp3"/></exts>
    <audiocodecs><c name="LAME" tag="libmp3lame"><q name="128" command="-ab 128000"/></c></audiocodecs>
  </mp3>
  <ogg name="Audio first" tag="ogg">
    <AudioCodecs><c name="Vorbis" tag="libvorbis"><q name="q4" command="-q:a 4"/></c></AudioCodecs>
    <VideoCodecs><c name="Theora" tag="libtheora"><q name="q6" command="-q:v 6"/></c></VideoCodecs>
  </ogg>
  <notag name="No tag">
    <videocodecs><c name="MPEG-4" tag="mpeg4"><q name="Good" command="-qscale 4"/></c></videocodecs>
  </notag>
  <mkv name="Repeated section" tag="matroska">
    <audiocodecs><c name="AAC" tag="aac"><q name="96" command="-b:a 96k"/></c></audiocodecs>
    <audiocodecs><c name="FLAC" tag="flac"><q name="5" command="-compression_level 5"/></c></audiocodecs>
  </mkv>
</presets>
)";

// The worked examples' settings: both streams on, the first codec and quality of each.
// The advanced dialogs hold the third example's values.
EncoderSettings workedExampleSettings()
{
    EncoderSettings s;
    s.formatIndex = 0;
    // Output on, copy off, codec position 0, and quality position 0 with its name, for both
    // streams.
    s.video = {true, false, 0, {0, "Good"}};
    s.audio = {true, false, 0, {0, "192"}};
    // Used only when the video quality selects Custom. The first value is in kbit/s, so 1500
    // becomes -b 1500000. Frame rate 25 and size 640x480 are written, and the "Original" aspect
    // writes no -aspect.
    s.customVideo = {1500, {1, "25"}, {3, "640x480"}, {0, "Original"}};
    // Audio Custom values: 128 becomes -ab 128000, and the rate and channel selections give -ar
    // 44100 and -ac 2.
    s.customAudio = {128, {4, "44100"}, {2, "2"}};
    return s;
}

// One parameter: a label, a function that changes the worked-example settings, and the exact
// option text expected.
struct OptionCase {
    const char* name;
    void (*adjust)(EncoderSettings&);
    const char* expected;
};

// Found by gtest when it prints a parameter, so a failure shows the case's label rather than the
// struct's raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionText : public ::testing::TestWithParam<OptionCase> {
protected:
    static void SetUpTestSuite()
    {
        // Made once per suite; the folder must outlive the catalogue loaded from the file inside
        // it.
        dir = new QTemporaryDir;
        const QString path = dir->filePath("presets.xml");
        ASSERT_TRUE(fixtures::writeFile(path, catalogueXml));
        catalogue = new PresetCatalogue;
        ASSERT_TRUE(catalogue->load(path));
    }
    static void TearDownTestSuite()
    {
        delete catalogue;
        delete dir;
    }
    // Static inline members let every parameterised case share the one loaded catalogue without
    // out-of-class definitions.
    static inline QTemporaryDir* dir = nullptr;
    static inline PresetCatalogue* catalogue = nullptr;
};

TEST_P(OptionText, MatchesCharacterForCharacter)
{
    EncoderSettings settings = workedExampleSettings();
    GetParam().adjust(settings);
    // The catalogue is only read; each case starts from fresh settings, so one case's changes
    // never reach another.
    EXPECT_EQ(buildEncoderArguments(*catalogue, settings), QString::fromUtf8(GetParam().expected));
}

// Every expected text starts with space, -f and two spaces, then the format's tag. Each section of
// the format, in document order and with names compared lower-cased, adds its options, each
// followed by a space.
const OptionCase optionCases[] = {
    {"worked example 1: quality entries", [](EncoderSettings&) {},
        " -f  avi -vcodec mpeg4 -qscale 4 -acodec mp2 -ab 192000 "},
    {"worked example 2: video copy, audio off",
        [](EncoderSettings& s) {
            // Copy writes "-vcodec copy" without any quality command, and audio output off writes
            // -an in place of the audio options.
            s.video.copy = true;
            s.audio.output = false;
        },
        " -f  avi -vcodec copy -an "},
    {"worked example 3: Custom for both streams",
        [](EncoderSettings& s) {
            // Position 3 is past the video codec's three entries and position 1 is past the audio
            // codec's one. With the text "Custom", both streams take the custom values instead.
            s.video.quality = {3, "Custom"};
            s.audio.quality = {1, "Custom"};
        },
        " -f  avi -vcodec mpeg4 -b 1500000 -r 25 -s 640x480 -acodec mp2 -ab 128000 -ar 44100 -ac "
        "2 "},
    {"format without a video section writes no -vn",
        [](EncoderSettings& s) {
            // Format 1 has no video section, so the video settings have nowhere to act and no -vn
            // appears.
            s.formatIndex = 1;
            s.video.output = false;
        },
        " -f  mp3 -acodec libmp3lame -ab 128000 "},
    {"format without a video section ignores video copy",
        [](EncoderSettings& s) {
            s.formatIndex = 1;
            s.video.copy = true;
        },
        " -f  mp3 -acodec libmp3lame -ab 128000 "},
    {"video output cleared", [](EncoderSettings& s) { s.video.output = false; },
        " -f  avi -vn -acodec mp2 -ab 192000 "},
    {"video copy while video output cleared gives -vn",
        [](EncoderSettings& s) {
            // Output off wins over copy: -vn is written and copy is ignored.
            s.video.output = false;
            s.video.copy = true;
        },
        " -f  avi -vn -acodec mp2 -ab 192000 "},
    {"audio copy", [](EncoderSettings& s) { s.audio.copy = true; },
        " -f  avi -vcodec mpeg4 -qscale 4 -acodec copy "},
    {"no video codec selected", [](EncoderSettings& s) { s.video.codecIndex = -1; },
        " -f  avi -acodec mp2 -ab 192000 "},
    {"video codec position past the section", [](EncoderSettings& s) { s.video.codecIndex = 4; },
        " -f  avi -acodec mp2 -ab 192000 "},
    {"codec without quality entries: Custom at position 0",
        [](EncoderSettings& s) {
            // This codec has no quality entries, so position 0 is already past them, and "Custom"
            // takes the custom video values.
            s.video.codecIndex = 1;
            s.video.quality = {0, "Custom"};
        },
        " -f  avi -vcodec msmpeg4 -b 1500000 -r 25 -s 640x480 -acodec mp2 -ab 192000 "},
    {"position past the qualities with another text writes only the codec",
        [](EncoderSettings& s) {
            // A position past the entries counts as Custom only with exactly that text; lower-case
            // "custom" adds nothing after the codec.
            s.video.quality = {3, "custom"};
        },
        " -f  avi -vcodec mpeg4 -acodec mp2 -ab 192000 "},
    {"a catalogue quality named Custom gives its command",
        [](EncoderSettings& s) {
            // Inside the entries, the catalogue entry wins even when it is named Custom, giving
            // its -qscale 2.
            s.video.quality = {1, "Custom"};
        },
        " -f  avi -vcodec mpeg4 -qscale 2 -acodec mp2 -ab 192000 "},
    {"no quality selected writes only the codec",
        [](EncoderSettings& s) {
            s.video.quality = {-1, ""};
        },
        " -f  avi -vcodec mpeg4 -acodec mp2 -ab 192000 "},
    {"codec without tag gives its quality command alone",
        [](EncoderSettings& s) { s.video.codecIndex = 2; },
        " -f  avi -qscale 5 -acodec mp2 -ab 192000 "},
    {"quality without command gives the codec alone",
        [](EncoderSettings& s) { s.video.codecIndex = 3; },
        " -f  avi -vcodec h263 -acodec mp2 -ab 192000 "},
    {"a command of several options is inserted as one piece",
        [](EncoderSettings& s) {
            // The quality command's text is copied whole; splitting it into words happens only
            // when the invocation is built.
            s.video.quality = {2, "Fast"};
        },
        " -f  avi -vcodec mpeg4 -qscale 8 -g 12 -acodec mp2 -ab 192000 "},
    {"bit rates in bit/s; Default frame rate writes no -r; aspect",
        [](EncoderSettings& s) {
            // 200 gives -b 200000 and 64 gives -ab 64000. "Default" frame rate and "Original"
            // audio rate and channels write nothing, while a chosen aspect writes -aspect 16:9.
            s.video.quality = {3, "Custom"};
            s.audio.quality = {1, "Custom"};
            s.customVideo = {200, {0, "Default"}, {2, "1280x720"}, {2, "16:9"}};
            s.customAudio = {64, {0, "Original"}, {0, "Original"}};
        },
        " -f  avi -vcodec mpeg4 -b 200000 -s 1280x720 -aspect 16:9 -acodec mp2 -ab 64000 "},
    {"custom selections missing write only the bit rates",
        [](EncoderSettings& s) {
            s.video.quality = {3, "Custom"};
            s.audio.quality = {1, "Custom"};
            // Empty selections write none of -r, -s, -aspect, -ar or -ac. The bit rates are still
            // written: 10 becomes 10000 and 32 becomes 32000.
            s.customVideo = {10, {}, {}, {}};
            s.customAudio = {32, {}, {}};
        },
        " -f  avi -vcodec mpeg4 -b 10000 -acodec mp2 -ab 32000 "},
    {"sections in the order they stand, names compared lower-cased",
        [](EncoderSettings& s) { s.formatIndex = 2; },
        " -f  ogg -acodec libvorbis -q:a 4 -vcodec libtheora -q:v 6 "},
    {"format without tag: -f followed by the stream options",
        [](EncoderSettings& s) { s.formatIndex = 3; }, " -f  -vcodec mpeg4 -qscale 4 "},
    {"a repeated section gives options once per occurrence",
        [](EncoderSettings& s) { s.formatIndex = 4; },
        " -f  matroska -acodec aac -b:a 96k -acodec flac -compression_level 5 "},
    {"a repeated section with audio off",
        [](EncoderSettings& s) {
            // Both audio sections are visited and each writes -an, so -an appears twice.
            s.formatIndex = 4;
            s.audio.output = false;
        },
        " -f  matroska -an -an "},
    {"no format selected", [](EncoderSettings& s) { s.formatIndex = -1; }, " -f  "},
    {"format position past the catalogue", [](EncoderSettings& s) { s.formatIndex = 5; }, " -f  "},
};

INSTANTIATE_TEST_SUITE_P(Settings, OptionText, ::testing::ValuesIn(optionCases));

TEST(OptionTextWithoutCatalogue, GivesTheFormatSwitchAlone)
{
    EncoderSettings settings = workedExampleSettings();
    // With no catalogue loaded, only the leading format switch is produced.
    PresetCatalogue notLoaded;
    EXPECT_EQ(buildEncoderArguments(notLoaded, settings), " -f  ");

    QTemporaryDir dir;
    const QString path = dir.filePath("presets.xml");
    // A root other than presets is loaded without error, but no format is found under it.
    ASSERT_TRUE(fixtures::writeFile(path, "<catalogue><f name='AVI' tag='avi'/></catalogue>"));
    PresetCatalogue wrongRoot;
    ASSERT_TRUE(wrongRoot.load(path));
    EXPECT_EQ(buildEncoderArguments(wrongRoot, settings), " -f  ");

    // A root of Presets matches once lower-cased; format 0 then gives its tag, but it has no
    // sections, so no stream options follow.
    ASSERT_TRUE(fixtures::writeFile(path, "<Presets><f name='AVI' tag='avi'/></Presets>"));
    PresetCatalogue capitalRoot;
    ASSERT_TRUE(capitalRoot.load(path));
    EXPECT_EQ(buildEncoderArguments(capitalRoot, settings), " -f  avi ")
        << "every walk after loading compares the root name lower-cased";
}

// Inputs shared by the command-line tests; the program folder ends with a separator, and the
// encoder's file name is appended to it.
const QString programDir = QStringLiteral("/opt/pellora/");
const QString source = QStringLiteral("/home/ann/Clips/holiday.mov");
const QString target = QStringLiteral("/home/ann/Out/holiday.avi");

// The encoder in the program folder, then "-i" and the source, the option text's words in
// their order, and the target last.
TEST(CommandLine, WorkedExamplesArgumentForArgument)
{
    const struct {
        const char* options;
        // The expected split of the option text: leading, trailing and doubled spaces produce no
        // empty words.
        QStringList words; // between the source and the target
    } examples[] = {
        {" -f  avi -vcodec mpeg4 -qscale 4 -acodec mp2 -ab 192000 ",
            {"-f", "avi", "-vcodec", "mpeg4", "-qscale", "4", "-acodec", "mp2", "-ab", "192000"}},
        {" -f  avi -vcodec copy -an ", {"-f", "avi", "-vcodec", "copy", "-an"}},
        {" -f  avi -vcodec mpeg4 -b 1500000 -r 25 -s 640x480 -acodec mp2 -ab 128000 -ar 44100 -ac "
         "2 ",
            {"-f", "avi", "-vcodec", "mpeg4", "-b", "1500000", "-r", "25", "-s", "640x480",
                "-acodec", "mp2", "-ab", "128000", "-ar", "44100", "-ac", "2"}},
        // Nothing usable in the catalogue: the format switch alone.
        {" -f  ", {"-f"}},
    };
    for (const auto& example : examples) {
        const EncoderInvocation invocation
            = buildEncoderInvocation(programDir, source, target, example.options);
        // The program is the program folder followed by the fixed encoder file name, whatever the
        // options are.
        EXPECT_EQ(invocation.program, "/opt/pellora/Engine.dll");
        EXPECT_EQ(
            invocation.arguments, QStringList({"-i", source}) + example.words + QStringList{target})
            << example.options;
    }
}

TEST(CommandLine, InvocationKeepsPathsWholeAndSplitsOptions)
{
    // A space in the folder, and quotes, doubled spaces, $() or backticks in the source, stay
    // inside one argument; only the option text is split into words.
    const QString spacedDir = QStringLiteral("/opt/My Programs/pellora/");
    const QString oddSource = QStringLiteral(R"(/home/ann/a "b"  $(c) `d`.mov)");
    const EncoderInvocation invocation = buildEncoderInvocation(
        spacedDir, oddSource, target, " -f  avi -vcodec mpeg4 -qscale 8 -g 12  -an ");
    EXPECT_EQ(invocation.program, "/opt/My Programs/pellora/Engine.dll");
    EXPECT_EQ(invocation.arguments,
        QStringList({"-i", oddSource, "-f", "avi", "-vcodec", "mpeg4", "-qscale", "8", "-g", "12",
            "-an", target}));

    // Without a usable format the target becomes the argument after -f, and the encoder
    // fails.
    EXPECT_EQ(buildEncoderInvocation(programDir, source, target, " -f  ").arguments,
        QStringList({"-i", source, "-f", target}));
}

TEST(CommandLine, OptionTextSplitsLikeTheEncoderCommandLine)
{
    const struct {
        const char* text;
        QStringList arguments;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {" -f  avi ", {"-f", "avi"}},
        {"-vf\t\"scale=640:480, setsar=1\" -an", {"-vf", "scale=640:480, setsar=1", "-an"}},
        {"-metadata title=\"A B\"x", {"-metadata", "title=A Bx"}},
        {"-x \"\" -y", {"-x", "", "-y"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitOptionText(c.text), c.arguments) << c.text;
}

} // namespace
