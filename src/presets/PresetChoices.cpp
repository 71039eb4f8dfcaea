#include "presets/PresetChoices.h"

#include "presets/PresetCatalogue.h"

const QString customQualityEntry = QStringLiteral("Custom");

QStringList entryNames(const CatalogueNode& node)
{
    QStringList names;
    node.forEachChild([&names](const CatalogueNode& child) {
        if (const std::optional<QString> name = child.attribute(QStringLiteral("name")))
            names.append(*name);
    });
    return names;
}

QStringList formatNames(const PresetCatalogue& catalogue)
{
    return entryNames(catalogue.checkedRoot());
}

CatalogueNode formatSection(const CatalogueNode& format, const QString& sectionName)
{
    CatalogueNode found;
    format.forEachChild([&](const CatalogueNode& section) {
        if (section.name() == sectionName)
            found = section;
    });
    return found;
}

QStringList qualityNames(const CatalogueNode& codecSection, int codecIndex)
{
    QStringList names = entryNames(codecSection.child(codecIndex));
    if (names.isEmpty())
        names.append(customQualityEntry);
    return names;
}
