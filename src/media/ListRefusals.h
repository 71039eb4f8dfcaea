#pragma once

#include <QString>

// Why the media list refuses a file, as the window's warning box and the terminal program's
// report both say it; the path follows the text. The "\n\r" ending is part of the text.
inline const QString alreadyListedText = QStringLiteral("File is already in list.\n\r");
inline const QString notRecognisedText = QStringLiteral("Could not recognize file format.\n\r");
