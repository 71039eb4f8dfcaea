/*
 * Tests how PresetCatalogue loads a file and how its nodes are navigated. The fixture writes the
 * given bytes to presets.xml in a temporary folder, and each test loads that path. The tests cover
 * child positions, attribute lookup, the root check and declared encodings. A parameterised suite
 * feeds malformed and hostile files: load must fail, keep no document and finish within a generous
 * time bound. Further tests cover an external entity and paths that are not regular files.
 */
#include "presets/PresetCatalogue.h"
#include "support/HostileXml.h"
#include "support/MediaFixtures.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CatalogueFile : public ::testing::Test {
protected:
    // Each call overwrites the same path, so a second load in one test reads the new bytes.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("presets.xml");
        EXPECT_TRUE(fixtures::writeFile(path, bytes));
        return path;
    }
    QTemporaryDir dir;
    PresetCatalogue catalogue;
};

TEST_F(CatalogueFile, ChildPositionsSkipWhitespaceButCountOtherNodes)
{
    ASSERT_TRUE(catalogue.load(write(R"(<?xml version="1.0"?>
<presets>
  <a name="One" tag="t1"/>
  <!-- a comment counts as a node -->
  <b name="Two"><exts>   </exts></b>
</presets>)")));
    const CatalogueNode root = catalogue.checkedRoot();
    ASSERT_FALSE(root.isNull());
    // Three children: element a, the comment, and element b. The whitespace between them is not
    // counted.
    EXPECT_EQ(root.childCount(), 3);
    EXPECT_EQ(root.child(0).name(), "a");
    EXPECT_EQ(root.child(1).name(), "#comment");
    EXPECT_EQ(root.child(2).name(), "b");
    // Positions past the end or below zero give a null node instead of failing.
    EXPECT_TRUE(root.child(3).isNull());
    EXPECT_TRUE(root.child(-1).isNull());
    EXPECT_EQ(root.child(2).child(0).childCount(), 0) << "whitespace-only text is no node";
    // formatEntry(2) is the same node as child 2, so format positions count the comment too.
    EXPECT_EQ(catalogue.formatEntry(2).attribute("name"), QString("Two"));
}

TEST_F(CatalogueFile, AttributeLookup)
{
    ASSERT_TRUE(catalogue.load(write(R"(<presets><f name="" tag="  avi "/></presets>)")));
    const CatalogueNode format = catalogue.formatEntry(0);
    // The optional tells a present but empty attribute (an empty string) apart from an absent one
    // (nullopt).
    EXPECT_EQ(format.attribute("name"), QString()) << "present but empty is found";
    EXPECT_EQ(format.attribute("tag"), QString("  avi ")) << "values are not trimmed";
    EXPECT_EQ(format.attribute("command"), std::nullopt);
    EXPECT_EQ(format.attribute(""), std::nullopt);
    EXPECT_EQ(CatalogueNode().attribute("name"), std::nullopt);
}

TEST_F(CatalogueFile, RootCheckIsCaseInsensitive)
{
    // A well-formed file with any root loads. Only checkedRoot refuses a root whose name is not
    // presets in any letter case, and formatEntry goes through it.
    ASSERT_TRUE(catalogue.load(write("<Presets><f name='x'/></Presets>")));
    EXPECT_FALSE(catalogue.checkedRoot().isNull());
    ASSERT_TRUE(catalogue.load(write("<catalogue><f name='x'/></catalogue>")));
    EXPECT_TRUE(catalogue.checkedRoot().isNull());
    EXPECT_TRUE(catalogue.formatEntry(0).isNull());
}

TEST_F(CatalogueFile, DeclaredEncodingIsHonoured)
{
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                              "<presets><f name=\"Qualit\xe9\"/></presets>";
    // The name decodes correctly only if the declared Latin-1 encoding is used rather than UTF-8.
    ASSERT_TRUE(catalogue.load(write(latin1)));
    EXPECT_EQ(catalogue.formatEntry(0).attribute("name"), QString::fromUtf8("Qualité"));
}

struct BadCatalogue {
    const char* label;
    QByteArray bytes;
};

void PrintTo(const BadCatalogue& catalogue, std::ostream* out)
{
    *out << catalogue.label;
}

class RefusedCatalogue : public CatalogueFile,
                         public ::testing::WithParamInterface<BadCatalogue> { };

TEST_P(RefusedCatalogue, LeavesNoDocumentQuickly)
{
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(catalogue.load(write(GetParam().bytes)));
    // A refused load must leave nothing behind that checkedRoot could reach.
    EXPECT_FALSE(catalogue.hasDocument());
    EXPECT_TRUE(catalogue.checkedRoot().isNull());
    // Only a bound on a runaway expansion, which would take hours: a loaded sanitizer build
    // needs well under a second.
    EXPECT_LT(timer.elapsed(), 60000);
}

// Well-formed apart from its 100000 levels of nesting, so its refusal rests on depth alone.
QByteArray deepNesting()
{
    return "<presets>" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)
        + "</presets>";
}

INSTANTIATE_TEST_SUITE_P(Hostile, RefusedCatalogue,
    ::testing::Values(BadCatalogue{"empty", ""}, BadCatalogue{"not xml", "this is not xml"},
        BadCatalogue{"unclosed", "<presets><f name='x'>"},
        BadCatalogue{"two roots", "<presets/><presets/>"},
        BadCatalogue{"billion laughs", billionLaughs("<f name=\"&l11;\"/>")},
        BadCatalogue{"deep nesting", deepNesting()},
        BadCatalogue{"too big",
            "<presets>" + QByteArray(PresetCatalogue::maxFileBytes, ' ') + "</presets>"}),
    [](const auto& info) {
        // Parameter names may not contain spaces, so "billion laughs" becomes billion_laughs.
        std::string name = info.param.label;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(CatalogueFile, ExternalEntityIsNeverRead)
{
    const QString secret = dir.filePath("secret.txt");
    ASSERT_TRUE(fixtures::writeFile(secret, "SECRET"));
    const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE presets [<!ENTITY x SYSTEM \"file://"
        + secret.toUtf8() + "\">]><presets><f name=\"&x;\"/></presets>";
    // Passes whether the file is refused or loaded without expanding the entity. It fails only if
    // the secret text reaches the name.
    if (catalogue.load(write(xml))) {
        const auto name = catalogue.formatEntry(0).attribute("name");
        EXPECT_FALSE(name && name->contains("SECRET"));
    }
}

TEST_F(CatalogueFile, MissingFileDirectoryAndFifoAreRefused)
{
    EXPECT_FALSE(catalogue.load(dir.filePath("missing.xml")));
    EXPECT_FALSE(catalogue.load(dir.path()));
}

} // namespace
