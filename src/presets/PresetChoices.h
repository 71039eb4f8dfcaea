#pragma once

#include "presets/CatalogueNode.h"

#include <QString>
#include <QStringList>

class PresetCatalogue;

// The catalogue's vocabulary: the lists the settings panel and the terminal program offer,
// in the same words and at the same positions. A list holds the "name" attribute of each
// child of a node that has one, in document order. A position given back to these functions
// (a format, a codec) addresses child i of the node, counting every child node but
// whitespace-only text: the entry at position i of a list is passed on as position i,
// named or not, and the command line reads the same child (see EncoderCommandLine.h).

// The entry a quality list holds after the codec's own qualities when the user's own
// values (the advanced dialogs) apply; a codec without qualities offers it alone.
extern const QString customQualityEntry;

// The names of the sections of a format entry that hold its choices.
namespace CatalogueSection {
inline const QString extensions = QStringLiteral("exts");
inline const QString videoCodecs = QStringLiteral("videocodecs");
inline const QString audioCodecs = QStringLiteral("audiocodecs");
} // namespace CatalogueSection

// The two streams a format can offer codecs for.
enum class StreamSection { Video, Audio };

// The catalogue name of a stream's codec section: CatalogueSection::videoCodecs or audioCodecs.
const QString& sectionName(StreamSection stream);

// The formats: the named children of the root, when the root element's name is exactly
// "presets" (the check made when the catalogue is loaded); empty otherwise or without a
// document. The lists below walk the root whose name, lower-cased, is "presets"
// (PresetCatalogue::checkedRoot()).
QStringList formatNames(const PresetCatalogue& catalogue);

// The extensions of format `formatIndex`: the entries of its section named exactly "exts";
// when the name stands more than once, the last section is the one shown. Empty when the
// format or the section is missing.
QStringList extensionNames(const PresetCatalogue& catalogue, int formatIndex);

// Whether format `formatIndex` has a section named exactly "exts", even an empty one: a
// format without one leaves the panel's extension list as it was.
bool hasExtensionSection(const PresetCatalogue& catalogue, int formatIndex);

// Whether format `formatIndex` has a codec section of the stream (its name compared
// exactly), even an empty one: the panel offers the stream exactly then.
bool hasStreamSection(const PresetCatalogue& catalogue, int formatIndex, StreamSection stream);

// The codecs of the stream of format `formatIndex`: the entries of its codec section, named
// as sectionName() says, compared exactly; of a repeated section the last one. Empty when the
// format or the section is missing.
QStringList codecNames(const PresetCatalogue& catalogue, int formatIndex, StreamSection stream);

// The quality list of codec `codecIndex` of the stream of format `formatIndex`, as the
// panel shows it right after the codec was chosen. Here, unlike the lists above, a section
// counts when its name, lower-cased, is sectionName(), and of several such sections the
// last one that has a child at `codecIndex` is read. The list is that codec's qualities, or
// the Custom entry alone when it has none or no codec stands there.
QStringList qualityNames(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex);

// Whether qualityNames() finds a codec at `codecIndex`: a codec the catalogue lacks leaves the
// panel's quality list as it was.
bool hasCodec(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex);

// The position in `entries` of a choice kept by its name: the entry's position, or the
// list's length (a position past its end, which the lists treat as a stored position out of
// range) when the list no longer holds that name.
int positionOfName(const QStringList& entries, const QString& name);

// The entries of a list filled from node's children.
QStringList entryNames(const CatalogueNode& node);
