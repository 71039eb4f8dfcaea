#pragma once

#include <QByteArray>
#include <QString>

// A catalogue whose name attribute expands to ten to the eleventh copies of "lol"
// ("billion laughs"): elements is the content of the root element "presets", where the
// entity &l11; stands for the blow-up.
inline QByteArray billionLaughs(const QByteArray& elements)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE presets [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i < 12; ++i)
        xml += QStringLiteral(
            "<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                   .arg(i)
                   .arg(i - 1)
                   .toUtf8();
    return xml + "]>\n<presets>" + elements + "</presets>";
}
