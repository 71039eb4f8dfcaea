/*
 * Builds the choice lists the panel offers from a loaded preset catalogue, each through entryNames
 * over one node. formatSection finds a format's section by exact name, with the last match
 * winning. codecEntry instead compares lower-cased names and keeps the last section that has a
 * child at the wanted index, so it can read a different section than codecNames does. formatNames
 * checks the root itself, while every other list reaches formats through
 * PresetCatalogue::formatEntry. Nothing here changes the catalogue.
 */
#include "presets/PresetChoices.h"

#include "presets/PresetCatalogue.h"

// Defined outside the anonymous namespace so that the header's extern declaration links to it.
const QString customQualityEntry = QStringLiteral("Custom");

namespace {

const QString nameAttribute = QStringLiteral("name");

// The section of the format with exactly the given name; of a repeated one the last.
CatalogueNode formatSection(const CatalogueNode& format, const QString& name)
{
    // Stays null when no child has the name; each match overwrites it, so the last one wins.
    CatalogueNode found;
    format.forEachChild([&](const CatalogueNode& section) {
        if (section.name() == name)
            found = section;
    });
    return found;
}

// The codec at `codecIndex` of the last section of the stream, its name compared lower-cased,
// that has one; null when none has.
CatalogueNode codecEntry(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex)
{
    CatalogueNode codec;
    catalogue.formatEntry(formatIndex).forEachChild([&](const CatalogueNode& section) {
        // sectionName() is already lower-case, so a section written "VideoCodecs" is read here but
        // not by formatSection.
        if (section.name().toLower() != sectionName(stream))
            return;
        // With two "videocodecs" sections holding 3 and 1 children and codecIndex 2, the second
        // has no child 2, so the codec from the first is kept.
        if (const CatalogueNode candidate = section.child(codecIndex); !candidate.isNull())
            codec = candidate;
    });
    return codec;
}

} // namespace

const QString& sectionName(StreamSection stream)
{
    return stream == StreamSection::Video ? CatalogueSection::videoCodecs
                                          : CatalogueSection::audioCodecs;
}

QStringList entryNames(const CatalogueNode& node)
{
    QStringList names;
    node.forEachChild([&names](const CatalogueNode& child) {
        // A child without the attribute adds nothing, so the list can be shorter than the node's
        // child count.
        if (const std::optional<QString> name = child.attribute(nameAttribute))
            names.append(*name);
    });
    return names;
}

QStringList formatNames(const PresetCatalogue& catalogue)
{
    const CatalogueNode root = catalogue.rootElement();
    if (root.name() != QLatin1String("presets"))
        return {};
    return entryNames(root);
}

QStringList extensionNames(const PresetCatalogue& catalogue, int formatIndex)
{
    return entryNames(
        formatSection(catalogue.formatEntry(formatIndex), CatalogueSection::extensions));
}

bool hasExtensionSection(const PresetCatalogue& catalogue, int formatIndex)
{
    return !formatSection(catalogue.formatEntry(formatIndex), CatalogueSection::extensions)
                .isNull();
}

bool hasStreamSection(const PresetCatalogue& catalogue, int formatIndex, StreamSection stream)
{
    return !formatSection(catalogue.formatEntry(formatIndex), sectionName(stream)).isNull();
}

QStringList codecNames(const PresetCatalogue& catalogue, int formatIndex, StreamSection stream)
{
    return entryNames(formatSection(catalogue.formatEntry(formatIndex), sectionName(stream)));
}

bool hasCodec(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex)
{
    return !codecEntry(catalogue, formatIndex, stream, codecIndex).isNull();
}

QStringList qualityNames(
    const PresetCatalogue& catalogue, int formatIndex, StreamSection stream, int codecIndex)
{
    // Empty both when no codec stands at that position and when the codec has no named children;
    // either way Custom is the only entry.
    QStringList names = entryNames(codecEntry(catalogue, formatIndex, stream, codecIndex));
    if (names.isEmpty())
        names.append(customQualityEntry);
    return names;
}

int positionOfName(const QStringList& entries, const QString& name)
{
    const qsizetype position = entries.indexOf(name);
    // indexOf returns the first match. For {"a","b","c"}, "b" gives 1 and "x" gives 3, one past
    // the end.
    return int(position >= 0 ? position : entries.size());
}
