/*
 * Caps the drop-down at dropDownCount rows and signals before every opening.
 */
#include "ui/PresetComboBox.h"

PresetComboBox::PresetComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(dropDownCount);
}

void PresetComboBox::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}
