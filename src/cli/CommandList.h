#pragma once

#include "engine/BatchEngine.h"

#include <QByteArray>

// The commands --print-commands writes: for each job, one shell command that converts it
// on its own with the same encoder command line the run would use, to the same target
// path (the run's rule of one target per job holds: "clip (2).mp4" for the second clip),
// written straight to that path. Each command first removes an old file at the target, since
// the encoder would otherwise ask whether to overwrite it, and gives the encoder no input
// (</dev/null): run from `bash < file` it would otherwise eat the commands that follow:
//   rm -f -- TARGET && ENCODER -i SOURCE OPTIONS... TARGET </dev/null
// A plan that keeps every stream reads each source now and adds its streams to its command,
// as a run would; what only a file beside the command could carry (a cover attached to a
// Matroska file, an Ogg cover) is left out of it and named on standard error.
// ENCODER is the given program: the one the program folder's encoder leads to (see
// linkedEncoder), so that a machine that runs the commands needs that program alone.
// Every path is absolute, so no name can pass for an option. A job whose target could be
// one of the run's sources (the same folder and name, ignoring case) gets no command: it is
// reported on standard error and counted. Commands end with '\n', or with '\0' when nulSeparated.
struct CommandList {
    QByteArray text;
    int refused = 0;
};

CommandList buildCommandList(const BatchPlan& plan, const QString& encoder, bool nulSeparated);

// The program that the encoder in the program folder (programDir ends with '/') leads to,
// every link followed: Debian's /usr/bin/ffmpeg for the link the build makes, the file
// itself when it is no link. Empty when it leads to no program that can be run.
QString linkedEncoder(const QString& programDir);
