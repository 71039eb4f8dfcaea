#include "ui/RightAlignedComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

void RightAlignedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.textAlignment = Qt::AlignRight | Qt::AlignVCenter;

    // The style draws the label one pixel in from each side of the edit field.
    const QRect field
        = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText
        = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 2);

    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
