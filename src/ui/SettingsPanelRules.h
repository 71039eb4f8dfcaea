#pragma once

#include <QStandardPaths>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;

// The width a combo box's drop-down list needs to show every entry whole: the widest entry
// text in the combo box's own font plus 10 pixels, plus the width of a vertical scroll bar
// when there are more entries than the list shows at once (maxVisibleItems()).
// 0 entries measure 0.
int dropDownWidthNeeded(const QComboBox& comboBox);

// Widens the drop-down list of the combo box to dropDownWidthNeeded() when that exceeds
// the combo box's own width. Widens only: a list that was made wider is never narrowed.
void widenDropDown(QComboBox& comboBox);

// Looks up one of the user's standard folders; empty when it has none.
using StandardFolderLookup = std::function<QString(QStandardPaths::StandardLocation)>;

// The target folder to show when none is stored: the user's video folder, else the
// documents folder; nothing when neither is known (the field then keeps its text).
std::optional<QString> defaultTargetFolder(
    const StandardFolderLookup& lookup = &QStandardPaths::writableLocation);
