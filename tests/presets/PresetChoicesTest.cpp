// The lists the settings panel and the terminal program offer from the catalogue, on a small
// catalogue that has every kind of entry the lookups treat differently.
#include "presets/PresetChoices.h"
#include "presets/PresetCatalogue.h"
#include "support/MediaFixtures.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// In Film, the comment between codecs takes codec position 1, so Second is position 2 for quality
// lookups. Sound's three audio sections differ in letter case and content. Exact-name lookups find
// the last audiocodecs, which is empty. Case-insensitive lookups find AudioCodecs, the last
// section that has codec 0.
const char* const catalogueXml = R"(<?xml version="1.0"?>
<presets>
  <format name="Film" tag="matroska">
    <exts><ext name="mkv"/><ext name="mka"/></exts>
    <videocodecs>
      <codec name="First" tag="v1"><quality name="Low" command="-q 1"/><quality name="High" command="-q 9"/></codec>
      <!-- a comment takes a child position -->
      <codec name="Second" tag="v2"><quality name="Only"/><quality command="-unnamed"/></codec>
      <codec name="Bare" tag="v3"/>
      <codec tag="unnamed"><quality name="Hidden"/></codec>
    </videocodecs>
    <audiocodecs><codec name="Tone" tag="a1"><quality name="Mono"/></codec></audiocodecs>
    <exts><ext name="webm"/></exts>
  </format>
  <format name="Sound">
    <EXTS><ext name="upper"/></EXTS>
    <audiocodecs><codec name="Early"><quality name="Early q"/></codec></audiocodecs>
    <AudioCodecs><codec name="Late"><quality name="Late q"/></codec></AudioCodecs>
    <audiocodecs/>
  </format>
  <format tag="unnamed"/>
</presets>)";

using Question = std::function<QStringList(const PresetCatalogue&)>;

// what is printed on a failure, ask is the lookup, and expected is the list it must return.
struct Case {
    const char* what;
    Question ask;
    QStringList expected;
};

constexpr auto video = StreamSection::Video;
constexpr auto audio = StreamSection::Audio;

class PresetChoices : public ::testing::Test {
protected:
    // ASSERT here skips the test body when the catalogue cannot be written or loaded.
    void SetUp() override
    {
        const QString path = dir.filePath("presets.xml");
        ASSERT_TRUE(fixtures::writeFile(path, catalogueXml));
        ASSERT_TRUE(catalogue.load(path));
    }
    QTemporaryDir dir;
    PresetCatalogue catalogue;
};

TEST_F(PresetChoices, ListsTheNamedEntriesOfTheSectionsTheWindowReads)
{
    // Quality lookups that find nothing return this one entry instead of an empty list, whether
    // the codec has no qualities or a position is out of range.
    const QStringList custom{customQualityEntry};
    // Film lists its two exts sections. Only the last one, webm, is read, so mkv and mka never
    // appear.
    const Case cases[] = {
        {"formats: named entries in document order", [](auto& c) { return formatNames(c); },
            {"Film", "Sound"}},
        {"extensions: the last section of that name", [](auto& c) { return extensionNames(c, 0); },
            {"webm"}},
        {"extensions: the section name is compared exactly",
            [](auto& c) { return extensionNames(c, 1); }, {}},
        {"extensions of a position past the formats", [](auto& c) { return extensionNames(c, 3); },
            {}},
        {"video codecs: named entries only", [](auto& c) { return codecNames(c, 0, video); },
            {"First", "Second", "Bare"}},
        {"audio codecs: the last section of that exact name, here empty",
            [](auto& c) { return codecNames(c, 1, audio); }, {}},
        {"video codecs of a format without them", [](auto& c) { return codecNames(c, 1, video); },
            {}},
        {"qualities of codec 0", [](auto& c) { return qualityNames(c, 0, video, 0); },
            {"Low", "High"}},
        {"qualities: a position counts every child node, the comment too",
            [](auto& c) { return qualityNames(c, 0, video, 1); }, custom},
        {"qualities: named entries only", [](auto& c) { return qualityNames(c, 0, video, 2); },
            {"Only"}},
        {"qualities of a codec that has none", [](auto& c) { return qualityNames(c, 0, video, 3); },
            custom},
        {"qualities of a codec position past the codecs",
            [](auto& c) { return qualityNames(c, 0, video, 9); }, custom},
        {"qualities: the section name is compared ignoring case, the last section that has the "
         "codec wins",
            [](auto& c) { return qualityNames(c, 1, audio, 0); }, {"Late q"}},
        {"qualities of a format without that section",
            [](auto& c) { return qualityNames(c, 1, video, 0); }, custom},
        {"qualities of a position past the formats",
            [](auto& c) { return qualityNames(c, 7, audio, 0); }, custom},
    };
    // Every case is checked even after one fails, and its text names it in the report.
    for (const Case& c : cases)
        EXPECT_EQ(c.ask(catalogue), c.expected) << c.what;
}

TEST_F(PresetChoices, TellsWhichSectionsAndCodecsAFormatHas)
{
    EXPECT_TRUE(hasExtensionSection(catalogue, 0));
    EXPECT_FALSE(hasExtensionSection(catalogue, 1)) << "the name is compared exactly";
    // Positions here, as in the quality lookups, are of child nodes and not of named entries.
    EXPECT_TRUE(hasCodec(catalogue, 0, video, 3)) << "an unnamed codec stands at its position";
    EXPECT_FALSE(hasCodec(catalogue, 0, video, 9));
    EXPECT_FALSE(hasCodec(catalogue, 0, video, -1));
    EXPECT_TRUE(hasCodec(catalogue, 1, audio, 0)) << "sections compared ignoring case";
    EXPECT_FALSE(hasCodec(catalogue, 1, video, 0));
    EXPECT_TRUE(hasStreamSection(catalogue, 0, video));
    EXPECT_TRUE(hasStreamSection(catalogue, 0, audio));
    EXPECT_FALSE(hasStreamSection(catalogue, 1, video));
    EXPECT_TRUE(hasStreamSection(catalogue, 1, audio)) << "an empty section is a section";
    EXPECT_FALSE(hasStreamSection(catalogue, 2, audio)) << "position 2 is the unnamed format";
}

TEST(PresetChoicesRoot, FormatsNeedTheRootNamedExactlyPresets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("presets.xml");
    PresetCatalogue catalogue;
    // Unlike checkedRoot, which accepts Presets, formatNames needs the root named presets in lower
    // case.
    const std::pair<const char*, QStringList> roots[] = {
        {"<presets><f name='x'/></presets>", {"x"}},
        {"<Presets><f name='x'/></Presets>", {}},
        {"<catalogue><f name='x'/></catalogue>", {}},
    };
    // Each round rewrites the one path and reloads it into the same catalogue, so the new document
    // replaces the old.
    for (const auto& [xml, expected] : roots) {
        ASSERT_TRUE(fixtures::writeFile(path, xml));
        ASSERT_TRUE(catalogue.load(path));
        EXPECT_EQ(formatNames(catalogue), expected) << xml;
    }
    // With no document, formatNames gives an empty list rather than failing.
    catalogue.clear();
    EXPECT_TRUE(formatNames(catalogue).isEmpty()) << "no document";
}

} // namespace
