#pragma once

#include <QComboBox>

// A drop-down list that shows its current text against the right edge, as the advanced
// dialogs' numbers and sizes line up best that way.
class RightAlignedComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
