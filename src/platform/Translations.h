#pragma once

#include <QTranslator>

class QCoreApplication;

// The program's texts and Qt's own (standard buttons, file dialogs) in the user's language:
// the first language the locale names (LANGUAGE first, then LC_ALL, LC_MESSAGES and LANG) that
// the program has a translation for, and Qt's texts in that same language. The program's
// translations are built into it; Qt's come from the system's Qt. English, the language the
// program is written in, needs none; where no language the locale names has a translation,
// every text stays English. Installed into the application for as long as the object lives.
class Translations {
public:
    explicit Translations(QCoreApplication& application);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Where the program's translations are: pellora_<language>.qm.
    static const QString folder;

private:
    QCoreApplication& application_;
    QTranslator program_;
    QTranslator qt_;
};
