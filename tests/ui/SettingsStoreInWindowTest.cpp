// The main window's settings and the advanced dialogs' values kept in the settings file:
// written once at the end, restored at the next start through the panel's own handlers.
#include "support/ComboEntries.h"
#include "support/Controls.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/WindowsOverSettings.h"

#include "ui/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Format 2 has two codecs per stream; its second video codec has two presets and its
// second audio codec three. Format 1's codecs have no presets.
QByteArray catalogue(const QByteArray& extraVideoPreset = {})
{
    // extraVideoPreset is placed after VB2 inside codec VB, so a case can give the catalogue one
    // more preset than the stored file knew of. Format 0 is the one a fresh start selects.
    return R"(<presets>
  <zero name="Zero" tag="zero">
    <exts><e name="z0"/></exts>
    <videocodecs><c name="V0" tag="v0"><q name="Q1" command="-q 1"/><q name="Q2"/></c></videocodecs>
    <audiocodecs><c name="A0" tag="a0"><q name="AQ1"/></c></audiocodecs>
  </zero>
  <bare name="NoPresets" tag="np">
    <videocodecs><c name="VBare" tag="vbare"/></videocodecs>
    <audiocodecs><c name="ABare" tag="abare"/></audiocodecs>
  </bare>
  <two name="Two" tag="two">
    <exts><e name="t2"/><e name="t3"/></exts>
    <videocodecs>
      <c name="VA" tag="va"><q name="VA1"/></c>
      <c name="VB" tag="vb"><q name="VB1"/><q name="VB2"/>)"
        + extraVideoPreset + R"(</c>
    </videocodecs>
    <audiocodecs>
      <c name="AA" tag="aa"><q name="AA1"/></c>
      <c name="AB" tag="ab"><q name="AB1"/><q name="AB2"/><q name="AB3"/></c>
    </audiocodecs>
  </two>
</presets>)";
}

// Slash path of the main window's object inside the settings JSON. objectAt walks it part by part,
// and mainKeyFile builds the same nesting.
const QString mainKeyPath = QStringLiteral("Software/Pellora/MediaConverter");

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes, which parse to an empty document.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject objectAt(const QString& settingsFile, const QString& slashPath)
{
    // QJsonValue::toObject gives an empty object for any missing or non-object step, so a wrong
    // path ends in an empty object rather than an error, and the later value comparisons fail.
    QJsonObject node = QJsonDocument::fromJson(readBytes(settingsFile)).object();
    for (const QString& part : slashPath.split(u'/'))
        node = node.value(part).toObject();
    return node;
}

// A settings file holding the given members in the main key.
QByteArray mainKeyFile(const QByteArray& members)
{
    // members is pasted between the braces as it stands, so it must be comma-separated JSON
    // members without outer braces.
    return R"({"Software": {"Pellora": {"MediaConverter": {)" + members + "}}}}";
}

class SettingsStoreInWindowFile : public ::testing::Test {
protected:
    QTemporaryDir programDir;
    QTemporaryDir settingsDir;
    const QString settingsFile = settingsDir.filePath(QStringLiteral("settings.json"));
    // Held in an optional so start can build the windows after the files exist, and end can
    // destroy them at a chosen point; that destruction is what writes the file.
    std::optional<WindowsOverSettings> windows;

    void start(const QByteArray& settings, const QByteArray& catalogueText = catalogue())
    {
        const QString folder = programDir.path() + u'/';
        ASSERT_TRUE(fixtures::writeFile(folder + QStringLiteral("presets.xml"), catalogueText));
        QFile::link(QStringLiteral(PELLORA_FFMPEG), folder + QStringLiteral("Engine.dll"));
        ASSERT_TRUE(fixtures::writeFile(settingsFile, settings));
        // emplace first destroys any windows left from an earlier start, so start may run again
        // after end, as the loop in the SimultaneousConversions test does.
        windows.emplace(folder, settingsFile);
    }
    MainWindow& window() { return windows->window(); }
    MainWindowControls controls() { return MainWindowControls(window()); }
    // Message boxes are recorded instead of shown; an empty list means the start reported nothing.
    const QList<RecordingDialogs::Message>& messages() { return windows->dialogs.messages; }
    // Ends the program, which writes the settings.
    void end() { windows.reset(); }
};

// The user's folder settings name a video folder while the object lives.
// The user's videos folder, named in user-dirs.dirs and made in a temporary folder, for the
// lifetime of the object.
class UserVideoFolder {
public:
    // folder_ is declared before path_, so it exists when path_ is built from it. The path is
    // written in quotes, so a name with spaces such as "Pellora Films" stays whole.
    explicit UserVideoFolder(const QString& name)
        : path_(folder_.filePath(name))
        , file_(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"))
    {
        QDir().mkpath(path_);
        file_.open(QIODevice::WriteOnly);
        file_.write("XDG_VIDEOS_DIR=\"" + path_.toUtf8() + "\"\n");
        file_.close();
    }
    // Only the file needs removing; the temporary folder deletes itself through its own
    // destructor.
    ~UserVideoFolder() { file_.remove(); }

    const QString& path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
    QFile file_;
};

// A first start fills the target from the user's video folder without touching the settings file.
// Only after the restart does the file exist, holding every value with its JSON type.
TEST(SettingsStoreInWindow, FirstStartShowsTheVideoFolderAndWritesAllValuesOnlyAtTheEnd)
{
    const UserVideoFolder videos(QStringLiteral("Pellora Films"));
    MainWindowHarness harness(catalogue());
    EXPECT_EQ(harness.controls().edTarget->text(), videos.path());
    EXPECT_FALSE(QFile::exists(harness.settingsFile())) << "a start writes nothing";

    harness.restart();
    // Each integer must come back as LongLong from toVariant, so a value stored as a string fails
    // the type check. The default of -100 in toInteger makes a missing value fail as well.
    const struct {
        QString key;
        QList<std::pair<QString, int>> integers;
    } keys[] = {
        {mainKeyPath,
            {{"OutputVideo", 1}, {"OutputAudio", 1}, {"CopyVideo", 0}, {"CopyAudio", 0},
                {"KeepStreams", 1}, {"OutputFormatIndex", 0}, {"VideoCodecIndex", 0},
                {"AudioCodecIndex", 0}, {"SimultaneousConversions", 1}, {"VideoQualityIndex", 0},
                {"AudioQualityIndex", 0}}},
        {mainKeyPath + "/CustomVideo",
            {{"FrameSize", 0}, {"FrameRate", 0}, {"Aspect", 0}, {"Bitrate", 200}}},
        {mainKeyPath + "/CustomAudio", {{"SampFreq", 4}, {"ChannelsNum", 2}, {"Bitrate", 64}}},
    };
    for (const auto& key : keys) {
        const QJsonObject object = objectAt(harness.settingsFile(), key.key);
        for (const auto& [name, expected] : key.integers) {
            const QJsonValue value = object.value(name);
            EXPECT_EQ(value.toVariant().typeId(), QMetaType::LongLong)
                << name.toStdString() << " is stored as a JSON integer";
            EXPECT_EQ(value.toInteger(-100), expected) << name.toStdString();
        }
    }
    const QJsonObject mainKey = objectAt(harness.settingsFile(), mainKeyPath);
    EXPECT_EQ(mainKey.value("TargetDir"), QJsonValue(videos.path()));
    EXPECT_TRUE(mainKey.value("WindowGeometry").isString());
    const QList<std::pair<QString, QString>> names
        = {{"OutputFormatName", "Zero"}, {"OutputExtensionName", "z0"}, {"VideoCodecName", "V0"},
            {"AudioCodecName", "A0"}, {"VideoQualityName", "Q1"}, {"AudioQualityName", "AQ1"}};
    for (const auto& [name, expected] : names)
        EXPECT_EQ(mainKey.value(name), QJsonValue(expected)) << name.toStdString();
    // The eleven integers, TargetDir, WindowGeometry and the six names make nineteen; CustomVideo
    // and CustomAudio are the two objects.
    EXPECT_EQ(mainKey.size(), 21) << "nineteen values and the two dialog keys";
    EXPECT_TRUE(harness.dialogs.messages.isEmpty());
}

// What a restart must bring back: the panel and both dialogs.
QStringList restoredState(MainWindowHarness& harness)
{
    MainWindowControls w(harness.window());
    QStringList state{"edTarget=" + w.edTarget->text(), "cbExt=" + w.cbExt->currentText()};
    for (const QCheckBox* box : {w.cbVideo, w.cbAudio, w.cbVideoCopy, w.cbAudioCopy,
             &control<QCheckBox>(harness.window(), "cbKeepStreams")})
        state << box->objectName() + '=' + QString::number(box->isChecked()) + " enabled "
                + QString::number(box->isEnabled());
    for (const QComboBox* combo : {w.cbFormat, w.cbVideoCodec, w.cbVideoQuality, w.cbAudioCodec,
             w.cbAudioQuality, &control<QComboBox>(harness.advancedVideo(), "cbFrameSize"),
             &control<QComboBox>(harness.advancedVideo(), "cbFrameRate"),
             &control<QComboBox>(harness.advancedVideo(), "cbAspect"),
             &control<QComboBox>(harness.advancedAudio(), "cbSampFreq"),
             &control<QComboBox>(harness.advancedAudio(), "cbChannelsNum")})
        state << combo->objectName() + '=' + entries(combo).join(',') + " at "
                + QString::number(combo->currentIndex());
    state << "video bitrate=" + QString::number(harness.advancedVideo().customValues().bitrateKbps)
          << "audio bitrate=" + QString::number(harness.advancedAudio().customValues().bitrateKbps);
    return state;
}

TEST(SettingsStoreInWindow, ASecondStartRestoresThePanelAndBothDialogs)
{
    MainWindowHarness harness(catalogue());
    MainWindowControls w(harness.window());
    // Format 2, codec VB, then OK in the advanced video dialog with changed values leave the video
    // quality at Custom, which the assert confirms before anything is stored.
    w.cbFormat->setCurrentIndex(2);
    activate(w.cbFormat);
    w.cbVideoCodec->setCurrentIndex(1);
    activate(w.cbVideoCodec);
    AdvancedVideoDialog& video = harness.advancedVideo();
    // The edits and the OK click are queued with a zero timer so they run once the dialog is open
    // after the button click.
    QTimer::singleShot(0, &video, [&video] {
        control<QComboBox>(video, "cbFrameSize").setCurrentIndex(20);
        control<QComboBox>(video, "cbFrameRate").setCurrentIndex(3);
        control<QComboBox>(video, "cbAspect").setCurrentIndex(2);
        control<SpinEdit>(video, "edBitrate").setValue(1500);
        control<QPushButton>(video, "btnOk").click();
    });
    w.btnAdvancedVideo->click();
    ASSERT_EQ(w.cbVideoQuality->currentText(), "Custom");
    w.cbAudioCodec->setCurrentIndex(1);
    activate(w.cbAudioCodec);
    w.cbAudioQuality->setCurrentIndex(2);
    w.cbAudioCopy->setChecked(true);
    control<QCheckBox>(harness.window(), "cbKeepStreams").setChecked(false);
    w.edTarget->setText(QStringLiteral("/srv/films/converted"));
    // The audio dialog's values are set without opening it. The comparison after the restart shows
    // they are stored all the same.
    control<QComboBox>(harness.advancedAudio(), "cbSampFreq").setCurrentIndex(5);
    control<QComboBox>(harness.advancedAudio(), "cbChannelsNum").setCurrentIndex(1);
    control<SpinEdit>(harness.advancedAudio(), "edBitrate").setValue(128);
    const QStringList before = restoredState(harness);

    harness.restart();
    EXPECT_EQ(restoredState(harness), before);
    EXPECT_EQ(harness.controls().cbVideoQuality->currentText(), "Custom");
    EXPECT_FALSE(harness.controls().cbAudioCodec->isEnabled())
        << "the copy mark disables the codec";
    EXPECT_TRUE(harness.dialogs.messages.isEmpty());
}

// The file from the first restart is the baseline. Nothing done while the program runs, OK in the
// advanced dialog included, may change its bytes before the end.
TEST(SettingsStoreInWindow, PanelChangesAndDialogOkWriteNothingUntilTheEnd)
{
    MainWindowHarness harness(catalogue());
    harness.restart();
    const QByteArray written = readBytes(harness.settingsFile());
    ASSERT_FALSE(written.isEmpty());

    MainWindowControls w(harness.window());
    QTimer::singleShot(0, &harness.advancedVideo(), [&harness] {
        control<SpinEdit>(harness.advancedVideo(), "edBitrate").setValue(900);
        control<QPushButton>(harness.advancedVideo(), "btnOk").click();
    });
    w.btnAdvancedVideo->click();
    w.cbFormat->setCurrentIndex(2);
    activate(w.cbFormat);
    w.edTarget->setText(QStringLiteral("/elsewhere"));
    w.cbVideoCopy->setChecked(true);
    EXPECT_EQ(readBytes(harness.settingsFile()), written);

    harness.restart();
    EXPECT_EQ(
        objectAt(harness.settingsFile(), mainKeyPath).value("TargetDir"), QJsonValue("/elsewhere"));
    EXPECT_EQ(objectAt(harness.settingsFile(), mainKeyPath + "/CustomVideo").value("Bitrate"),
        QJsonValue(900));
}

// One stored quality index set against the catalogue's presets, with the entries and selection its
// quality list must show after start.
struct QualityCase {
    const char* name;
    QByteArray members;
    QByteArray extraVideoPreset; // a preset the catalogue gained since the file was written
    bool audio;
    QStringList entries;
    int selected;
};

void PrintTo(const QualityCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsStoreInWindowQuality : public SettingsStoreInWindowFile,
                                     public ::testing::WithParamInterface<QualityCase> { };

TEST_P(SettingsStoreInWindowQuality, FollowsTheCustomRule)
{
    const QualityCase& c = GetParam();
    start(mainKeyFile(c.members), catalogue(c.extraVideoPreset));
    // Only the quality list of the stream named by the case is checked.
    const QComboBox* quality = c.audio ? controls().cbAudioQuality : controls().cbVideoQuality;
    EXPECT_EQ(entries(quality), c.entries);
    EXPECT_EQ(quality->currentIndex(), c.selected);
    EXPECT_TRUE(messages().isEmpty());
}

// For a codec with n presets: index n selects an appended Custom; an index past n appends Custom
// but selects nothing; -1 adds no Custom and selects nothing; a codec without presets holds one
// Custom at 0. In the last video row the catalogue has gained VB3, so stored index 2 now selects
// VB3 and no Custom is added.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsStoreInWindowQuality,
    ::testing::Values(QualityCase{"CountOfPresetsIsCustom",
                          R"("OutputFormatIndex": 2, "VideoCodecIndex": 1, "VideoQualityIndex": 2)",
                          {}, false, {"VB1", "VB2", "Custom"}, 2},
        QualityCase{"BeyondCustomAppendsItUnselected",
            R"("OutputFormatIndex": 2, "VideoCodecIndex": 1, "VideoQualityIndex": 3)", {}, false,
            {"VB1", "VB2", "Custom"}, -1},
        QualityCase{"MinusOneSelectsNothing",
            R"("OutputFormatIndex": 2, "VideoCodecIndex": 1, "VideoQualityIndex": -1)", {}, false,
            {"VB1", "VB2"}, -1},
        QualityCase{"CodecWithoutPresetsKeepsOneCustom",
            R"("OutputFormatIndex": 1, "VideoCodecIndex": 0, "VideoQualityIndex": 0)", {}, false,
            {"Custom"}, 0},
        QualityCase{"GainedPresetTakesTheCustomPosition",
            R"("OutputFormatIndex": 2, "VideoCodecIndex": 1, "VideoQualityIndex": 2)",
            R"(<q name="VB3"/>)", false, {"VB1", "VB2", "VB3"}, 2},
        QualityCase{"AudioCountOfPresetsIsCustom",
            R"("OutputFormatIndex": 2, "AudioCodecIndex": 1, "AudioQualityIndex": 3)", {}, true,
            {"AB1", "AB2", "AB3", "Custom"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Both stored marks are 0, yet both end checked: restoring format 2 runs its handler, and that
// format has both sections.
TEST_F(SettingsStoreInWindowFile, ARestoredFormatDecidesTheOutputMarks)
{
    start(mainKeyFile(R"("OutputAudio": 0, "OutputVideo": 0, "OutputFormatIndex": 2)"));
    EXPECT_TRUE(controls().cbAudio->isChecked());
    EXPECT_TRUE(controls().cbAudio->isEnabled());
    EXPECT_TRUE(controls().cbAudioCodec->isEnabled());
    EXPECT_TRUE(controls().cbVideo->isChecked());
    EXPECT_TRUE(messages().isEmpty());
}

// With no stored format no format handler runs, so the stored marks and the copy rule alone decide
// the controls.
TEST_F(SettingsStoreInWindowFile, WithoutAStoredFormatTheOutputMarksStay)
{
    start(mainKeyFile(R"("OutputAudio": 0, "CopyVideo": 1)"));
    EXPECT_FALSE(controls().cbAudio->isChecked());
    EXPECT_FALSE(controls().cbAudioCodec->isEnabled());
    EXPECT_TRUE(controls().cbVideoCopy->isChecked());
    EXPECT_FALSE(controls().cbVideoCodec->isEnabled());
}

// Position 7 is past the last format, so nothing is selected and no list is refilled. The lists
// keep format 0's content, and -1 is what the end writes back.
TEST_F(SettingsStoreInWindowFile, AFormatPositionBeyondTheListSelectsNothingAndKeepsTheLists)
{
    start(mainKeyFile(R"("OutputFormatIndex": 7, "VideoCodecIndex": 0, "VideoQualityIndex": 1)"));
    EXPECT_EQ(controls().cbFormat->currentIndex(), -1);
    EXPECT_EQ(entries(controls().cbVideoCodec), QStringList({"V0"}));
    EXPECT_EQ(entries(controls().cbVideoQuality), QStringList({"Q1", "Q2"}));
    EXPECT_EQ(controls().cbVideoQuality->currentIndex(), 1);
    EXPECT_EQ(controls().cbExt->currentText(), "z0");
    EXPECT_TRUE(messages().isEmpty());
    end();
    EXPECT_EQ(objectAt(settingsFile, mainKeyPath).value("OutputFormatIndex"), QJsonValue(-1));
}

// An empty TargetDir is still a stored value, so it wins over the user's video folder.
TEST_F(SettingsStoreInWindowFile, AStoredEmptyTargetFolderStaysEmpty)
{
    const UserVideoFolder videos(QStringLiteral("Films"));
    start(mainKeyFile(R"("TargetDir": "")"));
    EXPECT_EQ(controls().edTarget->text(), "");
}

// CopyVideo holds a string, not an integer, so that value alone falls back and the one error names
// it. The values after it still load.
TEST_F(SettingsStoreInWindowFile, AValueOfTheWrongTypeFallsBackAloneWithOneError)
{
    start(mainKeyFile(R"("TargetDir": "/srv/out", "OutputVideo": 0, "OutputAudio": 1,
        "CopyVideo": "1", "CopyAudio": 1, "OutputFormatIndex": 2, "VideoCodecIndex": 1,
        "AudioCodecIndex": 1, "VideoQualityIndex": 1, "AudioQualityIndex": 2)"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].kind, "error");
    EXPECT_TRUE(messages()[0].text.contains("CopyVideo")) << messages()[0].text.toStdString();

    MainWindowControls w(window());
    EXPECT_EQ(w.edTarget->text(), "/srv/out");
    EXPECT_FALSE(w.cbVideoCopy->isChecked()) << "the faulty mark keeps its default";
    // Everything after it is restored.
    EXPECT_TRUE(w.cbAudioCopy->isChecked());
    EXPECT_EQ(w.cbFormat->currentText(), "Two");
    EXPECT_EQ(w.cbVideoCodec->currentText(), "VB");
    EXPECT_EQ(w.cbVideoQuality->currentText(), "VB2");
    EXPECT_EQ(w.cbAudioCodec->currentText(), "AB");
    EXPECT_EQ(w.cbAudioQuality->currentText(), "AB3");
}

// Text that is not JSON is moved to settings.json.bad, reported once, and replaced by defaults,
// which the end writes out in full.
TEST_F(SettingsStoreInWindowFile, AFileThatIsNotJsonIsSetAsideReportedOnceAndDefaultsApply)
{
    start("Software = Pellora");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].kind, "error");
    EXPECT_EQ(readBytes(settingsFile + ".bad"), QByteArray("Software = Pellora"));
    EXPECT_EQ(controls().cbFormat->currentIndex(), 0);
    EXPECT_TRUE(controls().cbVideo->isChecked());
    end();
    EXPECT_EQ(
        objectAt(settingsFile, mainKeyPath + "/CustomAudio").value("Bitrate"), QJsonValue(64));
}

// The save merges into the document it read. Members outside the main key, and unknown members
// inside it or inside CustomVideo, come back unchanged.
TEST_F(SettingsStoreInWindowFile, UnknownKeysAndValuesSurviveTheSave)
{
    start(R"({"Software": {"Pellora": {"MediaConverter": {"Future": "kept",
        "CustomVideo": {"Deinterlace": 1}}, "Other": {"x": 2}}}, "Elsewhere": [1, 2]})");
    end();
    const QJsonObject root = QJsonDocument::fromJson(readBytes(settingsFile)).object();
    EXPECT_EQ(root.value("Elsewhere").toArray().size(), 2);
    EXPECT_EQ(objectAt(settingsFile, "Software/Pellora/Other").value("x"), QJsonValue(2));
    EXPECT_EQ(objectAt(settingsFile, mainKeyPath).value("Future"), QJsonValue("kept"));
    EXPECT_EQ(
        objectAt(settingsFile, mainKeyPath + "/CustomVideo").value("Deinterlace"), QJsonValue(1));
    EXPECT_EQ(objectAt(settingsFile, mainKeyPath).value("OutputFormatIndex"), QJsonValue(0));
}

} // namespace

// Each stored count is pulled into the range from 1 to the thread count, and the pulled value is
// what the end writes. Taking the max with 1 keeps the upper bound at least 1.
TEST_F(SettingsStoreInWindowFile, SimultaneousConversionsArePulledIntoThisMachinesRange)
{
    const int cores = std::max(QThread::idealThreadCount(), 1);
    // 0 and -5 give 1 and 1000 gives the thread count; on a machine reporting one thread, 1000
    // also gives 1.
    const std::pair<QByteArray, int> cases[] = {{"0", 1}, {"-5", 1}, {"1", 1}, {"1000", cores}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored.toStdString());
        start(mainKeyFile(R"("SimultaneousConversions": )" + stored));
        EXPECT_EQ(controls().edSimultaneous->value(), shown);
        EXPECT_TRUE(messages().isEmpty());
        end();
        EXPECT_EQ(objectAt(settingsFile, mainKeyPath).value("SimultaneousConversions"),
            QJsonValue(shown));
    }
    start(mainKeyFile(R"("OutputAudio": 1)"));
    EXPECT_EQ(controls().edSimultaneous->value(), 1) << "an older file lacks the value";
}
