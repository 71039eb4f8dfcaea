#pragma once

#include <QString>

// The program's name as the user sees it: the main window's title and the caption of the
// standard error box. It is deliberately not the application's display name, which Qt would
// append to the caption of every window and message box, cutting off their own captions.
inline QString programTitle()
{
    return QStringLiteral("Pellora Media Converter");
}
