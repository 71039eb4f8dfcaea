/*
 * Turns "\n\r" breaks into "\n": "a\n\rb" becomes "a\nb".
 */
#include "platform/UserDialogs.h"

QString displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    return shown;
}
