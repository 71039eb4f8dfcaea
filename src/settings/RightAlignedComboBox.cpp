/*
 * Paints the combo box in two style passes, the frame and arrow first and then the label over
 * them, with the label right-aligned.
 */
#include "settings/RightAlignedComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

void RightAlignedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Set after initStyleOption, which fills in the alignment itself and would otherwise replace
    // this value.
    option.textAlignment = Qt::AlignRight | Qt::AlignVCenter;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
