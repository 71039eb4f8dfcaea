// Loading the preset catalogue and filling combo boxes from it.
#include "ui/frmMain.h"

#include "presets/PresetChoices.h"

#include <QComboBox>

void TfrmMain::LoadPresets()
{
    // Both are emptied first, so a file that fails to load or has the wrong root leaves an empty
    // format list and no dependent list is refilled.
    presetDoc_.clear();
    cbFormat->clear();
    if (!presetDoc_.load(programDir() + QStringLiteral("presets.xml")))
        return;
    const CatalogueNode root = presetDoc_.rootElement();
    // Only a root element named presets is accepted.
    if (root.isNull() || root.name() != QLatin1String("presets"))
        return;
    // Each child of the root with a name attribute becomes one format entry; children without one
    // add nothing.
    root.forEachChild([this](const CatalogueNode& format) {
        QString name;
        if (GetAttributeText(format, QStringLiteral("name"), name))
            cbFormat->addItem(name);
    });
    if (cbFormat->count() > 0) {
        cbFormat->setCurrentIndex(0);
        // Fills the codec and extension lists for the first format right away.
        cbFormatChange();
    }
}

// Returns false and leaves text untouched when the attribute is absent.
bool TfrmMain::GetAttributeText(const CatalogueNode& node, const QString& attributeName,
                                QString& text)
{
    const std::optional<QString> value = node.attribute(attributeName);
    if (!value)
        return false;
    text = *value;
    return true;
}

void TfrmMain::FillComboFromNode(const CatalogueNode& node, QComboBox* combo)
{
    // A null node or combo leaves the combo as it was, without clearing it.
    if (node.isNull() || !combo)
        return;
    combo->clear();
    combo->addItems(entryNames(node));
}

void TfrmMain::FillQualityCombo(int formatPosition, const QString& sectionName, QComboBox* combo,
                                int codecPosition)
{
    const CatalogueNode root = presetDoc_.checkedRoot();
    if (root.isNull() || root.childCount() == 0)
        return;
    const CatalogueNode format = root.child(formatPosition);
    if (format.isNull())
        return;
    // Section names match without regard to case, and every matching section refills the combo in
    // turn.
    const QString wanted = sectionName.toLower();
    format.forEachChild([&](const CatalogueNode& section) {
        if (section.name().toLower() != wanted)
            return;
        // The codec is picked by position within the section; a position with no child leaves the
        // combo unchanged.
        const CatalogueNode codec = section.child(codecPosition);
        if (!codec.isNull())
            FillComboFromNode(codec, combo);
    });
}
