// The list choices kept in the settings file across catalogue changes: an older file with
// positions only, choices kept by name after the catalogue gained a format at the top, and
// a file with bad values among good ones, each of which falls back on its own.
#include "HostileProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// A small catalogue: two formats, each with two codecs per stream and a few qualities.
const QByteArray twoFormats = R"(<?xml version="1.0" encoding="UTF-8"?>
<presets>
  <mkv name="Matroska" tag="matroska">
    <exts><e name="mkv"/><e name="mka"/></exts>
    <videocodecs>
      <h264 name="H.264" tag="libx264"><q name="High" command="-crf 18"/><q name="Low" command="-crf 28"/></h264>
      <mpeg4 name="MPEG-4" tag="mpeg4"><q name="Best" command="-qscale:v 2"/><q name="Fair" command="-qscale:v 5"/><q name="Poor" command="-qscale:v 10"/></mpeg4>
    </videocodecs>
    <audiocodecs>
      <aac name="AAC" tag="aac"><q name="192 kbit/s" command="-b:a 192k"/><q name="128 kbit/s" command="-b:a 128k"/></aac>
      <mp3 name="MP3" tag="libmp3lame"><q name="Standard" command="-q:a 4"/><q name="Small" command="-q:a 7"/></mp3>
    </audiocodecs>
  </mkv>
  <avi name="AVI" tag="avi">
    <exts><e name="avi"/></exts>
    <videocodecs>
      <mpeg4 name="MPEG-4" tag="mpeg4"><q name="Best" command="-qscale:v 2"/></mpeg4>
    </videocodecs>
    <audiocodecs>
      <mp3 name="MP3" tag="libmp3lame"><q name="Standard" command="-q:a 4"/></mp3>
    </audiocodecs>
  </avi>
</presets>
)";

// The same catalogue after a release added a format in front of the others.
QByteArray withFormatAtTheTop()
{
    return QByteArray(twoFormats).replace("<presets>\n", R"(<presets>
  <webm name="WebM" tag="webm">
    <exts><e name="webm"/></exts>
    <videocodecs><vp9 name="VP9" tag="libvpx-vp9"><q name="Good" command="-crf 31 -b:v 0"/></vp9></videocodecs>
    <audiocodecs><opus name="Opus" tag="libopus"><q name="128 kbit/s" command="-b:a 128k"/></opus></audiocodecs>
  </webm>
)");
}

QByteArray mainKeyFile(const QByteArray& members)
{
    return R"({"Software": {"Pellora": {"MediaConverter": {)" + members + "}}}}";
}

QJsonObject mainKeyOf(const QString& settingsFile)
{
    QFile file(settingsFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(file.readAll())["Software"]["Pellora"]["MediaConverter"]
        .toObject();
}

// The choices the settings panel shows: format, extension, video codec and quality, audio
// codec and quality.
QStringList shownChoices(HostileProgram& program)
{
    const MainWindowControls w = program.controls();
    return {w.cbFormat->currentText(), w.cbExt->currentText(), w.cbVideoCodec->currentText(),
        w.cbVideoQuality->currentText(), w.cbAudioCodec->currentText(),
        w.cbAudioQuality->currentText()};
}

TEST(StoredChoices, AnOlderFileWithPositionsOnlyIsReadAndGainsNames)
{
    HostileProgram program;
    program.writeCatalogue(twoFormats);
    program.writeSettings(mainKeyFile(R"("OutputFormatIndex": 0, "VideoCodecIndex": 1,
        "AudioCodecIndex": 1, "VideoQualityIndex": 2, "AudioQualityIndex": 1)"));
    program.start();

    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    EXPECT_EQ(
        shownChoices(program), QStringList({"Matroska", "mkv", "MPEG-4", "Poor", "MP3", "Small"}));
    program.end();

    const QJsonObject stored = mainKeyOf(program.settingsFile());
    EXPECT_EQ(stored.value("OutputFormatName").toString(), "Matroska");
    EXPECT_EQ(stored.value("OutputExtensionName").toString(), "mkv");
    EXPECT_EQ(stored.value("VideoCodecName").toString(), "MPEG-4");
    EXPECT_EQ(stored.value("VideoQualityName").toString(), "Poor");
    EXPECT_EQ(stored.value("AudioCodecName").toString(), "MP3");
    EXPECT_EQ(stored.value("AudioQualityName").toString(), "Small");
    // Still written for older versions, which read positions only.
    EXPECT_EQ(stored.value("OutputFormatIndex").toInt(-1), 0);
    EXPECT_EQ(stored.value("VideoCodecIndex").toInt(-1), 1);
    EXPECT_EQ(stored.value("VideoQualityIndex").toInt(-1), 2);
}

TEST(StoredChoices, NamesKeepTheChoiceWhenTheCatalogueGainsAFormatAtTheTop)
{
    HostileProgram program;
    program.writeCatalogue(twoFormats);
    program.writeSettings(mainKeyFile(R"("OutputFormatIndex": 0, "VideoCodecIndex": 1,
        "AudioCodecIndex": 1, "VideoQualityIndex": 1, "AudioQualityIndex": 1)"));
    program.start();
    activate(program.controls().cbExt, 1);
    const QStringList chosen = shownChoices(program);
    ASSERT_EQ(chosen, QStringList({"Matroska", "mka", "MPEG-4", "Fair", "MP3", "Small"}));
    program.end();

    program.writeCatalogue(withFormatAtTheTop());
    program.start();

    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    EXPECT_EQ(program.controls().cbFormat->itemText(0), "WebM") << "the catalogue did change";
    EXPECT_EQ(shownChoices(program), chosen);
}

// A name the catalogue no longer has counts as a position past the list's end did: a codec's
// quality list then stands on the Custom entry.
TEST(StoredChoices, ANameTheCatalogueLostFallsBackAsAPositionPastTheEnd)
{
    HostileProgram program;
    program.writeCatalogue(twoFormats);
    program.writeSettings(mainKeyFile(R"("OutputFormatName": "AVI", "OutputFormatIndex": 0,
        "VideoCodecName": "MPEG-4", "VideoQualityName": "Lossless", "VideoQualityIndex": 0)"));
    program.start();

    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    EXPECT_EQ(program.controls().cbFormat->currentText(), "AVI");
    EXPECT_EQ(program.controls().cbVideoQuality->currentText(), "Custom");
}

TEST(StoredChoices, BadValuesFallBackEachOnItsOwnAndTheRestLoad)
{
    HostileProgram program;
    program.writeCatalogue(twoFormats);
    program.writeSettings(mainKeyFile(R"("TargetDir": "/home/ann/Films", "OutputAudio": 0,
        "CopyVideo": "yes", "OutputFormatName": 7, "OutputFormatIndex": 1,
        "VideoCodecName": "MPEG-4", "VideoQualityName": ["Best"], "VideoQualityIndex": 0,
        "CopyAudio": 1, "SimultaneousConversions": 2)"));
    program.start();

    // One box for the key, naming each bad value.
    const QStringList texts = program.messageTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join('|').toStdString();
    for (const char* name : {"CopyVideo", "OutputFormatName", "VideoQualityName"})
        EXPECT_TRUE(texts[0].contains(QLatin1Char('\'') + name + QLatin1Char('\''))) << name;
    const MainWindowControls w = program.controls();
    EXPECT_EQ(w.edTarget->text(), "/home/ann/Films");
    EXPECT_FALSE(w.cbVideoCopy->isChecked()) << "a bad mark keeps the default";
    // The bad name falls back on the position stored beside it; the quality likewise.
    EXPECT_EQ(w.cbFormat->currentText(), "AVI");
    EXPECT_EQ(w.cbVideoCodec->currentText(), "MPEG-4");
    EXPECT_EQ(w.cbVideoQuality->currentText(), "Best");
    // And the values after the bad ones are restored as well.
    EXPECT_TRUE(w.cbAudioCopy->isChecked());
    EXPECT_EQ(w.edSimultaneous->value(), 2);
}

// Without stored settings the target folder is one of the user's own folders on this
// system (see DefaultTargetFolder), never a path of another system.
TEST(StoredChoices, WithoutSettingsTheTargetIsAFolderOfTheUser)
{
    HostileProgram program;
    program.start();

    const QString target = program.controls().edTarget->text();
    EXPECT_TRUE(QDir::isAbsolutePath(target)) << target.toStdString();
    EXPECT_TRUE(QFileInfo(target).isDir()) << target.toStdString();
    EXPECT_FALSE(target.contains(u'\\')) << target.toStdString();
}

} // namespace
