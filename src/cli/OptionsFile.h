#pragma once

#include <QStringList>

// The arguments with each "--options-from FILE" replaced by the arguments the file holds:
// one argument per line, taken as it stands (spaces and quotes are part of it, nothing is
// expanded), blank lines and lines starting with '#' left out. This is how a service keeps
// its options in a file (contrib/systemd/). A file that cannot be read raises a UsageError.
QStringList withOptionsFromFiles(const QStringList& arguments);
