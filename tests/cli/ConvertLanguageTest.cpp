// pellora-convert speaks the locale's language: its own help and messages, and Qt's texts of
// the options every program has, in German where the locale asks for it; exactly as written,
// in English, otherwise; the watch mode's messages with them.
#include "ConvertCommand.h"

#include <gtest/gtest.h>

namespace {

// label names the instance, locale lists the environment variables to set in order, and german
// says which texts are expected.
struct LanguageCase {
    const char* label;
    QList<QPair<QString, QString>> locale;
    bool german;
};

class ConvertLanguage : public ::testing::TestWithParam<LanguageCase> { };

// The three runs share one command and so one settings folder and one locale. They cover the help,
// a usage error of the plain mode and one of the watch mode, each checked for its exit status.
TEST_P(ConvertLanguage, HelpAndMessagesFollowTheLocale)
{
    ConvertCommand command;
    for (const auto& [name, value] : GetParam().locale)
        command.setEnvironment(name, value);

    const ConvertOutcome help = command.run({QStringLiteral("--help")});
    ASSERT_TRUE(help.ended);
    EXPECT_EQ(help.exitCode, 0);
    const QString helpText = QString::fromUtf8(help.out);
    const ConvertOutcome noInputs = command.run({});
    ASSERT_TRUE(noInputs.ended);
    // Status 2 marks a usage error, as with the bad --settle below.
    EXPECT_EQ(noInputs.exitCode, 2);
    const QString message = QString::fromUtf8(noInputs.err);
    const ConvertOutcome badSettle = command.run({QStringLiteral("--watch"),
        QStringLiteral("--settle"), QStringLiteral("x"), QStringLiteral(".")});
    ASSERT_TRUE(badSettle.ended);
    EXPECT_EQ(badSettle.exitCode, 2);
    const QString watchMessage = QString::fromUtf8(badSettle.err);

    if (GetParam().german) {
        EXPECT_TRUE(helpText.contains(QStringLiteral(
            "Wandelt Mediendateien mit den Vorlagen von Pellora Media Converter um.")))
            << help.out.toStdString();
        // Displays help on commandline options is the English text of Qt's own --help option;
        // finding it in German output would mean Qt's translations were not loaded.
        EXPECT_FALSE(helpText.contains(QStringLiteral("Displays help on commandline options.")))
            << "Qt's own option texts are translated too";
        EXPECT_TRUE(message.contains(QStringLiteral(
            "Es wurden keine Eingabedateien oder -ordner angegeben (siehe --help).")))
            << noInputs.err.toStdString();
        EXPECT_TRUE(watchMessage.contains(
            QStringLiteral("--settle „x“ ist keine Sekundenzahl von 0 bis 86400.")))
            << badSettle.err.toStdString();
    } else {
        EXPECT_TRUE(helpText.contains(QStringLiteral(
            "Converts media files with the presets of Pellora Media Converter. Options not given "
            "are taken from the window's last settings.")))
            << help.out.toStdString();
        EXPECT_TRUE(helpText.contains(QStringLiteral("Output format (see --list-presets).")));
        EXPECT_TRUE(helpText.contains(QStringLiteral("Displays help on commandline options.")));
        EXPECT_TRUE(
            message.contains(QStringLiteral("No input files or folders were given (see --help).")))
            << noInputs.err.toStdString();
        EXPECT_TRUE(watchMessage.contains(
            QStringLiteral("--settle \"x\" is not a number of seconds from 0 to 86400.")))
            << badSettle.err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ConvertLanguage,
    ::testing::Values(LanguageCase{"CLocale", {}, false},
        LanguageCase{"EnglishLang", {{"LANG", "en_GB.UTF-8"}}, false},
        LanguageCase{"LanguageWithoutTranslation", {{"LANGUAGE", "fr"}}, false},
        LanguageCase{"GermanLang", {{"LANG", "de_DE.UTF-8"}}, true},
        LanguageCase{"GermanLanguage", {{"LANGUAGE", "de"}}, true},
        LanguageCase{"GermanSecondChoice", {{"LANGUAGE", "fr:de"}}, true},
        LanguageCase{"LanguageBeforeLang", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de_AT"}}, true}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.label; });

} // namespace
