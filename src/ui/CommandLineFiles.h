#pragma once

#include <QString>
#include <QStringList>

// The files named on the program's command line (`pellora-media-converter FILE...`, as a
// file manager's "Open with" starts it), as absolute paths: relative ones are taken from
// the working folder, file: URLs become their local paths, and other URLs are left out as
// a drop leaves them out. arguments holds the program's name first, as
// QCoreApplication::arguments() gives it.
QStringList filesFromCommandLine(const QStringList& arguments, const QString& workingFolder);
