/*
 * Builds the main window through the test harness from small preset catalogues given as XML bytes,
 * then checks what the format, codec and quality lists hold. A parameterised suite maps each
 * catalogue shape to the format names the window lists, including broken, oddly rooted and
 * duplicate-name input. The other tests cover a program folder with no catalogue, the lower-casing
 * of section names when qualities are looked up, and calls with indexes or arguments that point
 * outside the catalogue. Every case also expects that no message dialog was recorded.
 */
#include "support/ComboEntries.h"
#include "support/MainWindowHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct CatalogueCase {
    // Names the test instance and is all that PrintTo prints.
    const char* label;
    QByteArray xml;
    QStringList formats;
};

void PrintTo(const CatalogueCase& catalogueCase, std::ostream* out)
{
    *out << catalogueCase.label;
}

class FormatList : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(FormatList, ListsTheNamedFormatEntries)
{
    MainWindowHarness harness(GetParam().xml);
    MainWindowControls w(harness.window());
    EXPECT_EQ(entries(w.cbFormat), GetParam().formats);
    // The first format is selected, or none (-1) when the list is empty.
    EXPECT_EQ(w.cbFormat->currentIndex(), GetParam().formats.isEmpty() ? -1 : 0);
    EXPECT_TRUE(harness.dialogs.messages.isEmpty()) << "the catalogue never shows a message";
}

// Only a lower-case presets root yields formats; an entry with an empty name still takes a place,
// a repeated name appears twice, entries without a name attribute add nothing, and the entity
// catalogue yields no formats.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, FormatList,
    ::testing::Values(
        CatalogueCase{"root_without_children", "<presets/>", {}},
        CatalogueCase{"capital_root_is_refused_on_load",
                      "<Presets><f name='MP4'/></Presets>", {}},
        CatalogueCase{"other_root", "<formats><f name='MP4'/></formats>", {}},
        CatalogueCase{"malformed", "<presets><f name='MP4'>", {}},
        CatalogueCase{"not_xml", "\x89PNG\r\n", {}},
        CatalogueCase{"empty_name_keeps_its_place",
                      "<presets><a name=''/><b name='AVI'/></presets>", {"", "AVI"}},
        CatalogueCase{"same_name_twice", "<presets><a name='X'/><b name='X'/></presets>",
                      {"X", "X"}},
        CatalogueCase{"entries_without_name_add_nothing",
                      "<presets><a/><!-- c --><b name='B'/></presets>", {"B"}},
        CatalogueCase{"external_entity",
                      "<?xml version='1.0'?><!DOCTYPE presets [<!ENTITY x SYSTEM "
                      "'file:///etc/hostname'>]><presets><a name='&x;'/></presets>",
                      {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CatalogueInWindow, MissingCatalogueLeavesThePanelAtItsStartState)
{
    RecordingDialogs dialogs;
    QTemporaryDir settingsDir;
    JsonSettingsStore store(settingsDir.filePath("settings.json"));
    // A program folder that does not exist, so no catalogue can be read and the panel keeps its
    // start state.
    MainWindow window(MainWindowContext{QStringLiteral("/nonexistent/program/"), &dialogs, &store});
    EXPECT_EQ(window.cbFormat->count(), 0);
    EXPECT_EQ(window.cbVideoCodec->count(), 0);
    EXPECT_EQ(window.cbExt->currentText(), "mp4");
    EXPECT_TRUE(window.cbVideo->isChecked());
    EXPECT_TRUE(window.cbAudio->isChecked());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

const QByteArray twoFormats = R"(<presets>
  <avi name="AVI" tag="avi">
    <exts><e name="avi"/><e name="divx"/></exts>
    <videocodecs>
      <c name="MPEG-4" tag="mpeg4"><q name="Q1" command="-q 1"/><q name="Q2" command="-q 2"/></c>
      <c name="Bare" tag="bare"/>
    </videocodecs>
    <AudioCodecs>
      <c name="Never shown"><q name="never"/></c>
    </AudioCodecs>
  </avi>
  <mp3 name="MP3" tag="mp3">
    <audiocodecs><c name="LAME" tag="libmp3lame"><q name="High"/></c></audiocodecs>
  </mp3>
</presets>)";

TEST(CatalogueInWindow, QualityLookupComparesSectionNamesLowerCased)
{
    MainWindowHarness harness(twoFormats);
    MainWindowControls w(harness.window());
    // Filling the codec lists takes section names as written ...
    EXPECT_EQ(entries(w.cbVideoCodec), QStringList({"MPEG-4", "Bare"}));
    // For the first format, AVI, no audio codecs are listed and audio is switched off.
    EXPECT_EQ(w.cbAudioCodec->count(), 0);
    EXPECT_FALSE(w.cbAudio->isChecked());
    // ... while the quality lookup lower-cases them, so it finds "AudioCodecs".
    w.window.FillQualityCombo(0, QStringLiteral("audiocodecs"), w.cbAudioQuality, 0);
    EXPECT_EQ(entries(w.cbAudioQuality), QStringList({"never"}));
}

TEST(CatalogueInWindow, QualityLookupOutsideTheCatalogueChangesNothing)
{
    MainWindowHarness harness(twoFormats);
    MainWindowControls w(harness.window());
    const QStringList before = entries(w.cbVideoQuality);
    // Codec past the end, negative codec, format past the end, and negative format.
    for (const auto& [format, codec] : {std::pair{0, 5}, {0, -1}, {7, 0}, {-1, 0}}) {
        w.window.FillQualityCombo(format, QStringLiteral("videocodecs"), w.cbVideoQuality, codec);
        EXPECT_EQ(entries(w.cbVideoQuality), before) << format << "/" << codec;
    }
}

TEST(CatalogueInWindow, FillComboFromNodeIgnoresMissingArguments)
{
    MainWindowHarness harness(twoFormats);
    MainWindowControls w(harness.window());
    const QStringList before = entries(w.cbExt);
    // A null node, then a real node with no combo box; neither call may change the list.
    w.window.FillComboFromNode(CatalogueNode(), w.cbExt);
    w.window.FillComboFromNode(w.window.presetDoc().formatEntry(0), nullptr);
    EXPECT_EQ(entries(w.cbExt), before);
}

} // namespace
