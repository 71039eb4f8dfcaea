/*
 * Measures a combo box's drop-down list and widens it so that every entry shows whole.
 */
#include "ui/SettingsPanelRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int textMargin = 10;

} // namespace

int dropDownWidthNeeded(const QComboBox& comboBox)
{
    const QFontMetrics metrics(comboBox.font());
    int widest = 0;
    for (int index = 0; index < comboBox.count(); ++index)
        widest = std::max(widest, metrics.horizontalAdvance(comboBox.itemText(index)));

    int width = widest + textMargin;
    // Example: 12 entries with maxVisibleItems 10 need a scroll bar, so the style's scroll bar
    // extent is added.
    if (comboBox.count() > comboBox.maxVisibleItems())
        width += comboBox.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &comboBox);
    return width;
}

void widenDropDown(QComboBox& comboBox)
{
    const int needed = dropDownWidthNeeded(comboBox);
    QAbstractItemView* list = comboBox.view();
    // Testing minimumWidth as well means an existing wider minimum is never lowered.
    if (needed > comboBox.width() && needed > list->minimumWidth())
        list->setMinimumWidth(needed);
}
