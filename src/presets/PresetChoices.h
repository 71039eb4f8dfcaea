#pragma once

#include "presets/CatalogueNode.h"

#include <QString>
#include <QStringList>

class PresetCatalogue;

// What the settings panel and the terminal program offer from the catalogue, in the same
// words and at the same positions: a list filled from a node holds the "name" attribute of
// each child that has one, in document order, and the entry at position i is passed to the
// command line as position i.

// The entry a quality list holds after the codec's own qualities when the user's own
// values (the advanced dialogs) apply; a codec without qualities offers it alone.
extern const QString customQualityEntry;

// The names of the sections of a format entry that hold its choices.
namespace CatalogueSection {
inline const QString extensions = QStringLiteral("exts");
inline const QString videoCodecs = QStringLiteral("videocodecs");
inline const QString audioCodecs = QStringLiteral("audiocodecs");
} // namespace CatalogueSection

// The entries of a list filled from node's children.
QStringList entryNames(const CatalogueNode& node);

// The format entries of a loaded catalogue whose root is "presets"; empty otherwise.
QStringList formatNames(const PresetCatalogue& catalogue);

// The section of the format entry with the given name; when the name stands more than once
// the last one is what the lists show. Null when the format has no such section.
CatalogueNode formatSection(const CatalogueNode& format, const QString& sectionName);

// The quality list of codec `codecIndex` of a codec section, as the panel shows it right
// after the codec was chosen: the codec's qualities, or the Custom entry alone when it has
// none.
QStringList qualityNames(const CatalogueNode& codecSection, int codecIndex);
