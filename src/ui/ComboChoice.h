#pragma once

#include "engine/EncoderSettings.h"

#include <QComboBox>

// The selection of a list as the command line takes it: its position and the text it shows.
inline ComboChoice comboChoice(const QComboBox& comboBox)
{
    return {comboBox.currentIndex(), comboBox.currentText()};
}
