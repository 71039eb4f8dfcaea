#pragma once

#include <QCoreApplication>
#include <QString>

// Why the media list refuses a file, as the window's warning box and the terminal program's
// report both say it; the path follows the text. The "\n\r" ending is part of the text.
inline QString alreadyListedText()
{
    return QCoreApplication::translate("ListRefusals", "File is already in list.\n\r");
}
inline QString notRecognisedText()
{
    return QCoreApplication::translate("ListRefusals", "Could not recognize file format.\n\r");
}
