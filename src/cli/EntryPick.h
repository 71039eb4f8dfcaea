#pragma once

#include "presets/PresetChoices.h"

#include <QString>
#include <QStringList>

class PresetCatalogue;

// The position of the entry a user named in an option: an entry's name (compared ignoring
// case; the first of equal names) or, when no name matches, its position from 0. Anything
// else raises a UsageError that names the option and lists every valid name with its
// position.
int pickEntry(const QStringList& entries, const QString& given, const QString& optionName);

// Every quality the user can pick for codec `codecIndex` of the stream: the panel's list
// (qualityNames()) and the Custom entry after it when the list does not hold it already, as
// the panel appends it when the user's own values are chosen.
QStringList qualityChoices(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex);
