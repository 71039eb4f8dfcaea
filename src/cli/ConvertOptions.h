#pragma once

#include "cli/ConvertRequest.h"

#include <QStringList>

// The options of pellora-convert, read with QCommandLineParser. --help and --version print
// their text on standard output and end the program with status 0; anything the parser
// rejects raises a UsageError.
ConvertRequest parseConvertOptions(const QStringList& arguments);
