// Which conversion pellora-convert chooses: options by name and by position, the window's
// stored settings for what is not given, and the catalogue listing.
#include "ConvertCommand.h"

#include "support/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder holding a half-second tone.wav as its input, and one
// ConvertCommand whose written settings last for the rest of that test.
class OptionChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fixtures::makeAudio(input(), 0.5)); }

    QString input() const { return folder_.filePath(QStringLiteral("tone.wav")); }
    QString target() const { return folder_.filePath(QStringLiteral("out")); }

    // The one command printed for the input with these options, with the encoder's own
    // choice of streams: the catalogue's options alone.
    QByteArray commandFor(QStringList options, const QString& targetOption = {})
    {
        // The printed command is compared, not a converted file, so --print-commands keeps these
        // tests from running the encoder.
        options << QStringLiteral("--streams") << QStringLiteral("first")
                << QStringLiteral("--print-commands") << input();
        // An empty target leaves --target out, so the stored settings must supply the target
        // folder.
        if (!targetOption.isEmpty())
            options << QStringLiteral("--target") << targetOption;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from functions
        // that return void.
        const ConvertOutcome outcome = convert_.run(options);
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        return outcome.out;
    }

    QTemporaryDir folder_;
    ConvertCommand convert_;
};

// One catalogue choice written two ways: names such as "MP3 audio", or positions such as "10" from
// the --list-presets tree.
struct ChoiceCase {
    const char* what;
    QStringList byName;
    QStringList byPosition;
    const char* expected; // a part of the encoder's command line the choice makes
};

// gtest prints this short label for a failing case instead of a byte dump of the struct.
void PrintTo(const ChoiceCase& choice, std::ostream* out)
{
    *out << choice.what;
}

class OptionByNameAndPosition : public OptionChoiceTest,
                                public ::testing::WithParamInterface<ChoiceCase> { };

TEST_P(OptionByNameAndPosition, NameAndPositionChooseTheSameEntry)
{
    const ChoiceCase& choice = GetParam();
    // Both runs must print identical bytes, and that text must contain the case's expected part.
    const QByteArray byName = commandFor(choice.byName, target());
    EXPECT_EQ(byName, commandFor(choice.byPosition, target()));
    EXPECT_TRUE(byName.contains(choice.expected)) << byName.toStdString();
}

// Names match regardless of case ("mp3 AUDIO", "matroska (mkv)", "M4V"). Positions follow the
// listing: format 10 with quality 3 is MP3 at 128 kbit/s, and sample rate 3 is 22050. The
// positional custom case passes the custom values without --audio-quality, yet must print the same
// command as naming custom.
INSTANTIATE_TEST_SUITE_P(Entries, OptionByNameAndPosition,
    ::testing::Values(
        ChoiceCase{"quality", {"--format", "mp3 AUDIO", "--audio-quality", "128 kbit/s"},
            {"-f", "10", "--audio-quality", "3"}, "-f mp3 -vn -acodec libmp3lame -b:a 128k /"},
        ChoiceCase{"custom",
            {"-f", "MP3 audio", "--audio-quality", "custom", "--audio-bitrate", "96",
                "--sample-rate", "22050", "--channels", "1"},
            {"-f", "10", "--audio-bitrate", "96", "--sample-rate", "3", "--channels", "1"},
            "-acodec libmp3lame -ab 96000 -ar 22050 -ac 1 /"},
        ChoiceCase{"codec", {"-f", "matroska (mkv)", "--video-codec", "vp9", "--no-audio"},
            {"-f", "1", "--video-codec", "2", "--no-audio"}, "-f matroska -vcodec libvpx-vp9 "},
        ChoiceCase{"copy", {"-f", "WAV audio (uncompressed)", "--copy-audio"},
            {"-f", "13", "--copy-audio"}, "-acodec copy /"},
        ChoiceCase{"extension", {"-f", "MP4 (H.264, H.265, AV1)", "--ext", "M4V"},
            {"-f", "0", "-e", "1"}, "/out/tone.m4v <"}),
    [](const auto& info) { return std::string(info.param.what); });

// Codec entry 0 of format 10 is "MP3 (LAME)", so "vorbis" has no match and the run stops with
// usage code 2.
TEST_F(OptionChoiceTest, AnUnknownNameIsAUsageErrorListingTheValidNames)
{
    const ConvertOutcome outcome
        = convert_.run({"-f", "10", "--audio-codec", "vorbis", "-t", target(), input()});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.err.contains("--audio-codec \"vorbis\" is not one of: 0 \"MP3 (LAME)\"."))
        << outcome.err.toStdString();
    // A rejected option must not create the target folder.
    EXPECT_FALSE(QFileInfo::exists(target()));
}

// The window's last choices stand in for options not given, with the same meaning: a
// stored quality past the codec's entries is Custom, whose values are the dialog's.
TEST_F(OptionChoiceTest, WhatIsNotGivenComesFromTheWindowsSettings)
{
    // OutputFormatIndex 10 is MP3 audio and AudioQualityIndex 5 is its Custom entry. The run with
    // the same choice given as options shows that stored SampFreq 2 means 16000 Hz.
    convert_.writeSettings(QStringLiteral(R"({"Software": {"Pellora": {"MediaConverter": {
        "TargetDir": "%1", "OutputFormatIndex": 10, "AudioCodecIndex": 0, "AudioQualityIndex": 5,
        "CustomAudio": {"SampFreq": 2, "ChannelsNum": 1, "Bitrate": 112}}}}})")
                               .arg(target())
                               .toUtf8());
    // The left run has no options and no --target, so format, quality, custom values and TargetDir
    // all come from the stored settings.
    EXPECT_EQ(commandFor({}),
        commandFor({"-f", "10", "--audio-quality", "Custom", "--audio-bitrate", "112",
                       "--sample-rate", "16000", "--channels", "1"},
            target()));
}

TEST_F(OptionChoiceTest, ADamagedSettingsFileIsReportedAndLeftAsItIs)
{
    // Truncated JSON, so the settings cannot be parsed.
    const QByteArray damaged = "{\"Software\": {\"Pellora\": ";
    convert_.writeSettings(damaged);
    const ConvertOutcome outcome
        = convert_.run({"--print-commands", "--streams", "first", "-t", target(), input()});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    // The damaged file produces exactly one line of warning, and the run still succeeds.
    EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.err.contains("default settings are used and the file is left as it is"));
    // With the settings ignored, the result matches an explicit format 0, the first catalogue
    // entry.
    EXPECT_EQ(outcome.out, commandFor({"-f", "0"}, target()));
    QFile kept(convert_.settingsFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The file keeps its damaged bytes, and no .bad copy is made beside it.
    EXPECT_EQ(kept.readAll(), damaged);
    EXPECT_FALSE(QFileInfo::exists(convert_.settingsFile() + QStringLiteral(".bad")));
}

TEST_F(OptionChoiceTest, ListPresetsShowsEveryEntryWithThePositionTheOptionsTake)
{
    const ConvertOutcome outcome = convert_.run({"--list-presets"});
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.exitCode, 0);
    const QByteArray tree = outcome.out;
    EXPECT_TRUE(tree.contains(
        "\n10 MP3 audio\n    extensions: 0 mp3\n    audio codecs:\n      0 MP3 (LAME)\n"
        "          qualities: 0 320 kbit/s, 1 VBR high (about 190 kbit/s), 2 VBR medium "
        "(about 165 kbit/s), 3 128 kbit/s, 4 VBR low (about 100 kbit/s), 5 Custom\n"))
        << tree.toStdString();
    // The tree begins with entry 0 and has no header line before it.
    EXPECT_TRUE(tree.startsWith(
        "0 MP4 (H.264, H.265, AV1)\n    extensions: 0 mp4, 1 m4v\n    video codecs:\n"));
    // A codec without qualities offers Custom alone, as the panel does.
    EXPECT_TRUE(tree.contains("      0 PCM 16 bit\n          qualities: 0 Custom\n"));
}

} // namespace
