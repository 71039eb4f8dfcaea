// The advanced dialogs' lists draw their current text against the right edge.
#include "ui/RightAlignedComboBox.h"

#include <QImage>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

namespace {

// Columns of the edit field that hold text pixels (clearly darker than the field's
// background), as [first, last]; {-1, -1} when there are none.
QPair<int, int> textColumns(RightAlignedComboBox& comboBox, QRect* fieldOut = nullptr)
{
    QStyleOptionComboBox option;
    option.initFrom(&comboBox);
    option.editable = false;
    const QRect field = comboBox.style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &comboBox);
    if (fieldOut)
        *fieldOut = field;
    const QImage image = comboBox.grab().toImage();
    const int background = qGray(image.pixel(field.left() + 1, field.top() + 1));
    QPair<int, int> columns{-1, -1};
    for (int x = field.left(); x <= field.right(); ++x)
        for (int y = field.top(); y <= field.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < background - 80) {
                if (columns.first < 0)
                    columns.first = x;
                columns.second = x;
                break;
            }
    return columns;
}

TEST(RightAlignedComboBox, DrawsAShortTextAgainstTheRightEdge)
{
    RightAlignedComboBox comboBox;
    comboBox.addItems({"15", "Original"});
    comboBox.resize(120, 24);
    QRect field;
    const auto [first, last] = textColumns(comboBox, &field);
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GT(first, field.center().x());
    EXPECT_GE(last, field.right() - 6);
}

} // namespace
