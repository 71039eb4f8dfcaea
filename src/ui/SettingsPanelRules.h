#pragma once

class QComboBox;

// The width a combo box's drop-down list needs to show every entry whole: the widest entry
// text in the combo box's own font plus 10 pixels, plus the width of a vertical scroll bar
// when there are more entries than the list shows at once (maxVisibleItems()).
// 0 entries measure 0.
int dropDownWidthNeeded(const QComboBox& comboBox);

// Widens the drop-down list of the combo box to dropDownWidthNeeded() when that exceeds
// the combo box's own width. Widens only: a list that was made wider is never narrowed.
void widenDropDown(QComboBox& comboBox);
