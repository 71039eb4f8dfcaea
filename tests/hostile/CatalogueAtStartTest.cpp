// Hostile catalogues in the program folder: the program starts, lists the formats it could
// read safely or none, and says nothing about the catalogue.
#include "HostileProgram.h"

#include "support/HostileXml.h"
#include "support/MediaFixtures.h"

#include <QComboBox>
#include <QPushButton>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

// Written into files the catalogues point at; it must never appear in a format entry.
const QString secretText = QStringLiteral("PELLORA-SECRET");

QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A small well-formed catalogue whose format names hold non-ASCII letters.
QString plainCatalogue(const QString& declaration)
{
    return declaration
        + QStringLiteral("<presets><a name=\"Qualité\" tag=\"avi\"/>"
                         "<b name=\"Größe\" tag=\"mkv\"/></presets>");
}
const QStringList plainFormats{QStringLiteral("Qualité"), QStringLiteral("Größe")};

// Encodes the text in the given encoding, with a byte order mark when asked.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text, bool withBom)
{
    QStringEncoder encoder(
        encoding, withBom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

// Quadratic blow-up: one big entity referred to many times, no nesting at all.
QByteArray quadraticBlowup()
{
    // 100,000 bytes referenced 20,000 times in one attribute would expand to about 2 GB of text.
    // Its case expects no formats at all.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE presets [<!ENTITY a \""
        + QByteArray(100000, 'a') + "\">]>\n<presets><f name=\"";
    xml += QByteArray("&a;").repeated(20000);
    return xml + "\"/></presets>";
}

QByteArray deepNesting()
{
    // 200,000 nested elements follow a valid entry. "Top" is not expected either, so the whole
    // catalogue yields nothing.
    return "<presets><f name=\"Top\"/>" + QByteArray("<a>").repeated(200000)
        + QByteArray("</a>").repeated(200000) + "</presets>";
}

// A valid catalogue padded with a comment to 50 MB.
QByteArray fiftyMegabytes()
{
    return "<presets><f name=\"Padded\"/><!--"
        + QByteArray(50 * 1024 * 1024, '-').replace(0, 2, "xx") + "xx--></presets>";
}

// bytes gets the program folder, so a catalogue can name files in it. An empty formats list also
// means no item is current.
struct CatalogueCase {
    const char* label;
    std::function<QByteArray(const QString& folder)> bytes;
    QStringList formats; // what the format list shows
};

void PrintTo(const CatalogueCase& catalogueCase, std::ostream* out)
{
    *out << catalogueCase.label;
}

const CatalogueCase catalogueCases[] = {
    {"billion_laughs",
        [](const QString&) { return billionLaughs("<f name=\"&l11;\"/><g name=\"After\"/>"); }, {}},
    {"quadratic_blowup", [](const QString&) { return quadraticBlowup(); }, {}},
    {"deep_nesting", [](const QString&) { return deepNesting(); }, {}},
    {"fifty_megabytes", [](const QString&) { return fiftyMegabytes(); }, {}},
    {"external_general_entity",
        [](const QString& folder) {
            // The entity names secret.txt. The expected empty list means not even entry B is
            // shown.
            return "<?xml version='1.0'?><!DOCTYPE presets [<!ENTITY x SYSTEM 'file://"
                + folder.toUtf8() + "secret.txt'>]><presets><a name='&x;'/><b name='B'/></presets>";
        },
        {}},
    {"external_parameter_entity",
        [](const QString& folder) {
            return "<?xml version='1.0'?><!DOCTYPE presets [<!ENTITY % p SYSTEM 'file://"
                + folder.toUtf8() + "secret.dtd'> %p;]><presets><a name='&x;'/></presets>";
        },
        {}},
    // The external subset is never read, so the entity stays unknown and expands to nothing.
    {"external_dtd",
        [](const QString& folder) {
            return "<?xml version='1.0'?><!DOCTYPE presets SYSTEM 'file://" + folder.toUtf8()
                + "secret.dtd'><presets><a name='&x;'/></presets>";
        },
        {""}},
    {"xinclude_is_plain_markup",
        [](const QString& folder) {
            // The XInclude element is read as an ordinary element, so its name attribute becomes
            // the only entry and the named file is not loaded.
            return "<presets xmlns:xi='http://www.w3.org/2001/XInclude'><xi:include href='file://"
                + folder.toUtf8() + "secret.txt' parse='text' name='Include'/></presets>";
        },
        {"Include"}},
    {"utf8_with_bom",
        [](const QString&) { return encoded(QStringConverter::Utf8, plainCatalogue({}), true); },
        plainFormats},
    {"utf16le_with_bom",
        [](const QString&) {
            return encoded(QStringConverter::Utf16LE,
                plainCatalogue("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), true);
        },
        plainFormats},
    {"utf16be_with_bom",
        [](const QString&) {
            return encoded(QStringConverter::Utf16BE,
                plainCatalogue("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), true);
        },
        plainFormats},
    {"iso_8859_1_declared",
        [](const QString&) {
            return encoded(QStringConverter::Latin1,
                plainCatalogue("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"), false);
        },
        plainFormats},
    {"unknown_encoding_name",
        [](const QString&) {
            // An encoding name no decoder knows gives no formats, as do Latin-1 bytes declared as
            // UTF-8 and a NUL byte.
            return plainCatalogue("<?xml version=\"1.0\" encoding=\"x-pellora-unheard-of\"?>")
                .toUtf8();
        },
        {}},
    {"latin1_bytes_declared_utf8",
        [](const QString&) {
            return encoded(QStringConverter::Latin1,
                plainCatalogue("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), false);
        },
        {}},
    {"nul_byte_inside",
        [](const QString&) {
            return QByteArray("<presets><a name='A'/>") + '\0' + "<b name='B'/></presets>";
        },
        {}},
};

class HostileCatalogue : public ::testing::TestWithParam<CatalogueCase> { };

TEST_P(HostileCatalogue, StartsWithTheFormatsItCouldReadAndNoMessage)
{
    HostileProgram program;
    // The secret files exist before the catalogue is written, so any catalogue naming them would
    // find them. secret.dtd defines x as the secret text.
    ASSERT_TRUE(fixtures::writeFile(program.programDir() + "secret.txt", secretText.toUtf8()));
    ASSERT_TRUE(fixtures::writeFile(
        program.programDir() + "secret.dtd", "<!ENTITY x '" + secretText.toUtf8() + "'>"));
    program.writeCatalogue(GetParam().bytes(program.programDir()));

    program.start();

    MainWindowControls window = program.controls();
    EXPECT_TRUE(window.window.isVisible());
    EXPECT_EQ(entries(window.cbFormat), GetParam().formats);
    // An empty list leaves no item selected (-1); otherwise the first format is current.
    EXPECT_EQ(window.cbFormat->currentIndex(), GetParam().formats.isEmpty() ? -1 : 0);
    for (const QString& entry : entries(window.cbFormat))
        EXPECT_FALSE(entry.contains(secretText)) << "a local file's text reached the window";
    // No message text may have been shown, whatever the catalogue held.
    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    program.end();
}

INSTANTIATE_TEST_SUITE_P(AtStart, HostileCatalogue, ::testing::ValuesIn(catalogueCases),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
