/*
 * Installs the program's built-in translation and Qt's matching one into the application, and
 * removes them on destruction.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

const QString Translations::folder = QStringLiteral(":/i18n");

Translations::Translations(QCoreApplication& application)
    : application_(application)
{
    // With no program translation for the locale nothing is installed, so Qt's texts also stay
    // English.
    if (!program_.load(QLocale(), QStringLiteral("pellora"), QStringLiteral("_"), folder))
        return;
    application_.installTranslator(&program_);
    // Qt's texts in the language the program's were found in, never in another one.
    if (qt_.load(QLocale(program_.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application_.installTranslator(&qt_);
}

Translations::~Translations()
{
    // Removed in the reverse order of installation.
    application_.removeTranslator(&qt_);
    application_.removeTranslator(&program_);
}
