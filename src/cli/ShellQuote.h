#pragma once

#include <QByteArray>
#include <QStringList>

// One argument as a POSIX shell word that the shell turns back into exactly these bytes:
// left bare when it holds only characters no shell treats specially, otherwise in single
// quotes, with each single quote written as '\''. Nothing inside single quotes is expanded
// ($(...), `...`, $VAR, globs), and a line break stays part of the word.
QByteArray shellQuote(const QByteArray& argument);

// The arguments as one shell command line, each quoted and separated by one space.
QByteArray shellCommand(const QList<QByteArray>& arguments);
