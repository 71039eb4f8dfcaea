#include "presets/PresetChoices.h"

#include "presets/PresetCatalogue.h"

const QString customQualityEntry = QStringLiteral("Custom");

QStringList EntryNames(const CatalogueNode& node)
{
    QStringList names;
    node.forEachChild([&names](const CatalogueNode& child) {
        if (const std::optional<QString> name = child.attribute(QStringLiteral("name")))
            names.append(*name);
    });
    return names;
}

QStringList FormatNames(const PresetCatalogue& catalogue)
{
    return EntryNames(catalogue.checkedRoot());
}

CatalogueNode FormatSection(const CatalogueNode& format, const QString& sectionName)
{
    CatalogueNode found;
    format.forEachChild([&](const CatalogueNode& section) {
        if (section.name() == sectionName)
            found = section;
    });
    return found;
}

QStringList QualityNames(const CatalogueNode& codecSection, int codecIndex)
{
    QStringList names = EntryNames(codecSection.child(codecIndex));
    if (names.isEmpty())
        names.append(customQualityEntry);
    return names;
}
