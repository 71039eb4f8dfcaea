// Hostile settings files: the program starts, reports the problem once, and what the user
// had is not lost: an unreadable file is kept byte for byte beside the new one.
#include "HostileProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// A complete, well-formed settings document that the damaged and wrong-value cases start from. Its
// values sit three keys deep, which is where mainKeyOf looks. It stores format index 1 and an
// unchecked audio output, so a start that shows index 0 or a checked box cannot have taken them
// from this text.
const QByteArray userSettings = R"({"Software": {"Pellora": {"MediaConverter": {
  "TargetDir": "/home/ann/Films", "OutputVideo": 1, "OutputAudio": 0, "CopyVideo": 0,
  "CopyAudio": 0, "OutputFormatIndex": 1, "VideoCodecIndex": 0, "AudioCodecIndex": 0,
  "VideoQualityIndex": 0, "AudioQualityIndex": 0,
  "CustomVideo": {"FrameSize": 2, "FrameRate": 1, "Aspect": 1, "Bitrate": 900},
  "CustomAudio": {"SampFreq": 3, "ChannelsNum": 1, "Bitrate": 128}}}}})";

// The ten top-level values a written file must hold. TargetDir is the only string; all the others
// must be JSON numbers.
const QStringList mainValues{"TargetDir", "OutputVideo", "OutputAudio", "CopyVideo", "CopyAudio",
    "OutputFormatIndex", "VideoCodecIndex", "AudioCodecIndex", "VideoQualityIndex",
    "AudioQualityIndex"};

// On bytes that do not parse, or that lack any of the three keys, each lookup yields an undefined
// value and toObject gives an empty object. The checks that follow then fail on missing values
// instead of crashing.
QJsonObject mainKeyOf(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes)["Software"]["Pellora"]["MediaConverter"].toObject();
}

// A file the program wrote itself: every value present with its type.
void expectWellFormedSettings(const QByteArray& bytes)
{
    const QJsonObject main = mainKeyOf(bytes);
    for (const QString& name : mainValues) {
        // QJsonValue keeps every JSON number as a double, so isDouble is the check for all the
        // numeric values, integers included.
        if (name == "TargetDir")
            EXPECT_TRUE(main.value(name).isString());
        else
            EXPECT_TRUE(main.value(name).isDouble()) << name.toStdString();
    }
    // Both sub-objects must be complete. CustomVideo has four members and CustomAudio has three,
    // as in userSettings.
    EXPECT_EQ(main.value("CustomVideo").toObject().size(), 4);
    EXPECT_EQ(main.value("CustomAudio").toObject().size(), 3);
}

// The label names the test instance. The bytes are built only when a test calls the function, so
// the 6 MiB and deeply nested cases are not built while the cases are only being listed.
struct DamagedCase {
    const char* label;
    std::function<QByteArray()> bytes;
};

// Lets gtest print only the label when it names or reports a case, instead of the struct's raw
// bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out)
{
    *out << damaged.label;
}

QByteArray nested(int depth)
{
    // For example, nested(2) gives {"Software": [[]]}. The brackets stay balanced at any depth, so
    // only the depth sets the text apart.
    return R"({"Software": )" + QByteArray("[").repeated(depth) + QByteArray("]").repeated(depth)
        + "}";
}

// Each case is unusable in its own way: ini-style text, half a document, no bytes at all, 6 MiB of
// padding (6 << 20 = 6291456 spaces) before the closing brace, UTF-16 text, bytes that are not
// UTF-8 inside a string, a NUL at index 1, the main key as an array, and a sub-key as a string.
const DamagedCase damagedCases[] = {
    {"not_json", [] { return QByteArray("[Software\\Pellora]\nTargetDir=/home/ann\n"); }},
    {"truncated", [] { return userSettings.left(userSettings.size() / 2); }},
    {"truncated_to_nothing", [] { return QByteArray(); }},
    {"enormous",
        [] { return userSettings.left(userSettings.size() - 1) + QByteArray(6 << 20, ' ') + "}"; }},
    {"deeply_nested", [] { return nested(100000); }},
    {"utf16_with_bom",
        [] {
            // The encoder writes a byte order mark ahead of the UTF-16LE text. The content is
            // userSettings, only encoded differently.
            QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            return QByteArray(toUtf16.encode(QString::fromUtf8(userSettings)));
        }},
    {"invalid_utf8_in_a_string",
        [] {
            // The bytes 0xFF and 0xFE are never valid in UTF-8, so the string value cannot be
            // decoded. The rest of the document stays well-formed.
            return QByteArray(userSettings).replace("/home/ann/Films", "/home/ann/\xff\xfe Films");
        }},
    {"nul_byte", [] { return QByteArray(userSettings).insert(1, '\0'); }},
    {"key_is_an_array",
        [] { return QByteArray(R"({"Software": {"Pellora": {"MediaConverter": [1, 2, 3]}}})"); }},
    {"subkey_is_a_string",
        [] {
            // CustomVideo holds a string where an object is expected. The rest of the file is
            // sound JSON.
            return QByteArray(R"({"Software": {"Pellora": {"MediaConverter": {"TargetDir": "/x",
         "CustomVideo": "FrameSize=2"}}}})");
        }},
};

class DamagedSettings : public ::testing::TestWithParam<DamagedCase> { };

TEST_P(DamagedSettings, AreKeptAsideReportedOnceAndReplacedByDefaults)
{
    // The bytes are generated once and kept, because the file set aside is compared with them
    // three times.
    const QByteArray original = GetParam().bytes();
    HostileProgram program;
    // The file must be in place before start(), which is when the settings are read.
    program.writeSettings(original);

    program.start();

    // Exactly one message is allowed. On failure, the join shows every message that was given.
    ASSERT_EQ(program.dialogs.messages.size(), 1) << program.messageTexts().join('|').toStdString();
    EXPECT_EQ(program.dialogs.messages[0].kind, "error");
    // The message must tell the user where the unreadable file now is: the settings path with
    // ".bad" appended.
    EXPECT_TRUE(program.messageTexts()[0].contains(program.settingsFile() + ".bad"))
        << program.messageTexts()[0].toStdString();
    EXPECT_EQ(hostile::readBytes(program.settingsFile() + ".bad"), original);
    // userSettings stores format 1, so index 0 shows the defaults were applied. The checked video
    // output is a default as well.
    EXPECT_EQ(program.controls().cbFormat->currentIndex(), 0) << "defaults apply";
    EXPECT_TRUE(program.controls().cbVideo->isChecked());

    // end() writes the settings anew. The .bad copy must come through that write unchanged.
    program.end();
    expectWellFormedSettings(hostile::readBytes(program.settingsFile()));
    EXPECT_EQ(hostile::readBytes(program.settingsFile() + ".bad"), original);

    // The next start reads what the first one wrote, without a word.
    program.dialogs.messages.clear();
    // A second start must read the file the first run wrote, report nothing, and leave the first
    // .bad copy as it was.
    program.start();
    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    EXPECT_EQ(hostile::readBytes(program.settingsFile() + ".bad"), original);
}

// Each label becomes the test's name, which is why the labels use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(AtStart, DamagedSettings, ::testing::ValuesIn(damagedCases),
    [](const auto& info) { return std::string(info.param.label); });

// A value of the wrong kind stops the load of its key with one error that names it; the
// values before it are restored.
struct WrongValueCase {
    const char* label;
    // The text is substituted verbatim for the value 1. For example, "fraction" turns the member
    // into "OutputFormatIndex": 1.5.
    QByteArray json; // the stored text of "OutputFormatIndex"
};

void PrintTo(const WrongValueCase& wrong, std::ostream* out)
{
    *out << wrong.label;
}

class WrongValue : public ::testing::TestWithParam<WrongValueCase> { };

TEST_P(WrongValue, IsReportedByNameAndTheValuesBeforeItStay)
{
    HostileProgram program;
    // The replacement relies on userSettings spelling this member exactly as "OutputFormatIndex":
    // 1. If that spelling changed, no replacement would happen and the test would fail.
    program.writeSettings(
        QByteArray(userSettings)
            .replace(R"("OutputFormatIndex": 1)", R"("OutputFormatIndex": )" + GetParam().json));
    program.start();

    ASSERT_EQ(program.dialogs.messages.size(), 1) << program.messageTexts().join('|').toStdString();
    EXPECT_EQ(program.dialogs.messages[0].kind, "error");
    EXPECT_TRUE(program.messageTexts()[0].contains("OutputFormatIndex"))
        << program.messageTexts()[0].toStdString();
    // TargetDir and OutputAudio come before OutputFormatIndex in the file. Both must keep their
    // stored values: the path, and 0, which shows as an unchecked box.
    EXPECT_EQ(program.controls().edTarget->text(), "/home/ann/Films");
    EXPECT_FALSE(program.controls().cbAudio->isChecked());
    // The file still parses as JSON, so nothing may be moved aside.
    EXPECT_FALSE(QFileInfo::exists(program.settingsFile() + ".bad")) << "the file itself is sound";
}

// 4294967296 is 2^32. -2147483649 is one below the smallest 32-bit int. 1e300 is far beyond any
// integer type. The remaining cases are JSON kinds that are not numbers.
INSTANTIATE_TEST_SUITE_P(AtStart, WrongValue,
    ::testing::Values(WrongValueCase{"string", R"("1")"}, WrongValueCase{"fraction", "1.5"},
        WrongValueCase{"beyond_32_bits", "4294967296"},
        WrongValueCase{"below_32_bits", "-2147483649"}, WrongValueCase{"huge", "1e300"},
        WrongValueCase{"boolean", "true"}, WrongValueCase{"null", "null"},
        WrongValueCase{"array", "[1]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WrongTypesEverywhere, EachWindowReportsOnceAndTheNextStartIsClean)
{
    HostileProgram program;
    // Every value has the wrong type, except "Future", which the program does not use.
    program.writeSettings(R"({"Software": {"Pellora": {"MediaConverter": {
      "TargetDir": 7, "OutputVideo": "yes", "OutputAudio": [], "CopyVideo": "1", "CopyAudio": null,
      "OutputFormatIndex": "0", "VideoCodecIndex": 0.5, "AudioCodecIndex": false,
      "VideoQualityIndex": "x", "AudioQualityIndex": 1e99, "Future": "kept",
      "CustomVideo": {"FrameSize": "2", "FrameRate": [], "Aspect": null, "Bitrate": "900"},
      "CustomAudio": {"SampFreq": 3.25, "ChannelsNum": true, "Bitrate": "64"}}}}})");

    program.start();

    const QStringList texts = program.messageTexts();
    // One message per object: the main key stops at its first bad value, TargetDir, and
    // CustomVideo and CustomAudio each stop at theirs.
    ASSERT_EQ(texts.size(), 3) << texts.join('|').toStdString();
    EXPECT_TRUE(texts[0].contains("TargetDir")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("FrameSize")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].contains("SampFreq")) << texts[2].toStdString();
    EXPECT_TRUE(program.window().isVisible());
    EXPECT_EQ(program.controls().cbFormat->currentIndex(), 0);

    program.end();
    const QByteArray written = hostile::readBytes(program.settingsFile());
    expectWellFormedSettings(written);
    // A member the program does not know survives the rewrite.
    EXPECT_EQ(mainKeyOf(written).value("Future"), QJsonValue("kept"));
    program.dialogs.messages.clear();
    program.start();
    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
}

// A settings path the program cannot use as a file at all is left alone, silently.
TEST(UnusableSettingsPath, AFolderInItsPlaceIsLeftAloneAndTheProgramRuns)
{
    HostileProgram program;
    // A folder takes the settings file's path, with an ordinary file copied inside it as content
    // that must survive.
    ASSERT_TRUE(QDir().mkpath(program.settingsFile()));
    ASSERT_TRUE(QFile::copy(
        QStringLiteral(PELLORA_SOURCE_DIR "/presets.xml"), program.settingsFile() + "/inside.xml"));
    program.start();
    EXPECT_TRUE(program.window().isVisible());
    program.end();
    // The messages are read after end(), so neither reading at start nor writing at end may report
    // anything.
    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    EXPECT_TRUE(QFileInfo(program.settingsFile()).isDir());
    EXPECT_TRUE(QFileInfo::exists(program.settingsFile() + "/inside.xml"));
}

} // namespace
