/*
 * Copies the text character by character, adding a line feed after each carriage return not
 * already followed by one.
 */
#include "engine/LineBreaks.h"

QString fixLineBreaks(const QString& text)
{
    QString fixed;
    fixed.reserve(text.size() + text.count(u'\r'));
    for (qsizetype i = 0; i < text.size(); ++i) {
        fixed += text[i];
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            fixed += u'\n';
    }
    return fixed;
}
