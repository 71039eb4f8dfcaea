#pragma once

#include <QString>
#include <QStringList>

// pellora-convert from its arguments to its exit status (see ExitStatus): options, the
// catalogue, the user's settings (read, never written), the inputs, then a listing, the
// printed commands or a run. programDir is the program's own folder, ending with '/',
// where the catalogue and the encoder link are. Needs a QCoreApplication.
int runConvertProgram(const QStringList& arguments, const QString& programDir);
