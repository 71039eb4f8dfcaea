#pragma once

#include "ui/AdvancedOptionsDialog.h"

// "Advanced Video Options": the user's own video parameters, used by the command line when
// the Custom entry of the video quality list is selected. Entry 0 of each list leaves the
// property to the encoder; other entries are passed as shown. The values are kept in the
// key "CustomVideo" of the settings store: restored on construction, written on
// destruction.
class AdvancedVideoDialog final : public AdvancedOptionsDialog {
    Q_OBJECT
public:
    AdvancedVideoDialog(SettingsStore& store, UserDialogs& dialogs, QWidget* parent = nullptr);

    // The values as the controls hold them now, whether or not the dialog was confirmed.
    CustomVideoValues customValues() const;

private:
    RightAlignedComboBox* frameSize_ = nullptr;
    RightAlignedComboBox* aspect_ = nullptr;
    SpinEdit* bitrate_ = nullptr; // kbit/s
    RightAlignedComboBox* frameRate_ = nullptr;
};
