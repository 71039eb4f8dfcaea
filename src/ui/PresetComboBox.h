#pragma once

#include <QComboBox>

// A combo box of the settings panel. It shows 8 entries without scrolling and announces
// that its list is about to open, so that the panel can widen the list first.
class PresetComboBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int dropDownCount = 8;

    explicit PresetComboBox(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    // Emitted right before the list opens, on every opening.
    void aboutToShowPopup();
};
