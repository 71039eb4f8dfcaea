// The translations the program ships: every text of the program has its German translation,
// and the program's and Qt's own texts follow the locale.
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct SourceText {
    QString context;
    QString text;
};

// The texts of a Linguist file. lupdate writes a control character as <byte value="x.."/>
// (a carriage return as <byte value="xd"/>).
QList<SourceText> sourceTexts(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QList<SourceText> texts;
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            QString text;
            while (!xml.atEnd()
                && !(xml.readNext() == QXmlStreamReader::EndElement
                    && xml.name() == QLatin1String("source"))) {
                if (xml.isCharacters())
                    text += xml.text();
                else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
                    text += QChar(
                        xml.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16));
            }
            texts.append({context, text});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// Every text in the program's sources as lupdate finds it today is translated in the German
// file built into the program: a text added without its translation fails here.
TEST(Translations, EveryTextOfTheProgramHasItsGermanTranslation)
{
    QTemporaryDir folder;
    const QString scanned = folder.filePath(QStringLiteral("scanned_de.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(PELLORA_LUPDATE),
        {QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-silent"),
            QStringLiteral(PELLORA_SOURCE_DIR "/src"), QStringLiteral("-ts"), scanned});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("pellora_de.qm"), Translations::folder));
    const QList<SourceText> texts = sourceTexts(scanned);
    EXPECT_GT(texts.size(), 100);
    for (const SourceText& source : texts) {
        EXPECT_FALSE(
            german.translate(source.context.toUtf8().constData(), source.text.toUtf8().constData())
                .isEmpty())
            << source.context.toStdString() << ": " << source.text.toStdString();
    }
}

// The locale's language chooses the translations: the program's own and Qt's (a standard
// button's text) in the same language; English, or a language the program has no translation
// for, leaves every text as written.
TEST(Translations, FollowTheLocale)
{
    const struct {
        QLocale locale;
        QString addButton;
        QString cancelButton;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Hinzufügen"),
            QStringLiteral("Abbrechen")},
        {QLocale(QLocale::German, QLocale::Austria), QStringLiteral("Hinzufügen"),
            QStringLiteral("Abbrechen")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Add"),
            QStringLiteral("Cancel")},
        {QLocale::c(), QStringLiteral("Add"), QStringLiteral("Cancel")},
        {QLocale(QLocale::Icelandic, QLocale::Iceland), QStringLiteral("Add"),
            QStringLiteral("Cancel")},
        // Qt has French, the program has not: Qt's buttons stay in the program's English.
        {QLocale(QLocale::French, QLocale::France), QStringLiteral("Add"),
            QStringLiteral("Cancel")},
    };
    const QLocale usual;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        {
            const Translations translations(*QCoreApplication::instance());
            EXPECT_EQ(QCoreApplication::translate("MediaListPanel", "Add"), c.addButton);
            EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), c.cancelButton);
        }
        EXPECT_EQ(QCoreApplication::translate("MediaListPanel", "Add"), QStringLiteral("Add"))
            << "the translations go with the object";
    }
    QLocale::setDefault(usual);
}

} // namespace
