#pragma once

#include "ui/AdvancedOptionsDialog.h"

// "Advanced Audio Options": the user's own audio parameters, used by the command line when
// the Custom entry of the audio quality list is selected. Entry 0 of each list leaves the
// property to the encoder; other entries are passed as shown. The values are kept in the
// key "CustomAudio" of the settings store: restored on construction, written on
// destruction.
class AdvancedAudioDialog final : public AdvancedOptionsDialog {
    Q_OBJECT
public:
    AdvancedAudioDialog(SettingsStore& store, UserDialogs& dialogs, QWidget* parent = nullptr);

    // The values as the controls hold them now, whether or not the dialog was confirmed.
    CustomAudioValues customValues() const;

private:
    RightAlignedComboBox* sampleRate_ = nullptr;
    RightAlignedComboBox* channels_ = nullptr;
    SpinEdit* bitrate_ = nullptr; // kbit/s
};
