#pragma once

#include <QString>
#include <QStringList>

// The position of the entry a user named in an option: an entry's name (compared ignoring
// case; the first of equal names) or, when no name matches, its position from 0. Anything
// else raises a UsageError that names the option and lists every valid name with its
// position.
int pickEntry(const QStringList& entries, const QString& given, const QString& optionName);
