#pragma once

#include "engine/EncoderSettings.h"

#include <QString>
#include <QStringList>

class PresetCatalogue;

// The file name of the encoder in the program folder.
inline constexpr char16_t encoderFileName[] = u"Engine.dll";

// The encoder's option text for the given settings: " -f  ", the format's tag and the
// options of the format's video and audio sections in the order the sections stand.
// The text begins and ends with a space. Tags and commands are inserted as they stand.
QString buildEncoderArguments(const PresetCatalogue& catalogue, const EncoderSettings& settings);

// The encoder as it is really started: a program path and an argument vector, no shell.
struct EncoderInvocation {
    QString program;
    QStringList arguments;
};

// The encoder in the program folder (programDir ends with '/') and its argument vector:
// "-i", the source as one argument, the option text split into arguments, and the target
// as one argument. Source and target stay whole whatever characters they hold.
EncoderInvocation buildEncoderInvocation(const QString& programDir, const QString& source,
    const QString& target, const QString& options);

// Splits option text the way the encoder's command line is split: runs of blanks (spaces,
// tabs) separate arguments; a double-quoted stretch belongs to one argument and loses its
// quotes.
QStringList splitOptionText(const QString& options);
