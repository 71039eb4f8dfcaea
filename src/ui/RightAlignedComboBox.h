#pragma once

#include <QComboBox>

// A drop-down list that shows its current text against the right edge, where the advanced
// dialogs' numbers and sizes line up best. A text too long for the box is cut at its end
// with an ellipsis ("Orig…"), so that what shows is its beginning.
class RightAlignedComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
