/*
 * Builds the audio dialog from the base class's helpers. The labels, two lists and the bit rate
 * field are made first, then laid out and chained for Tab. They are handed to keepValuesInStore
 * last, and its restore overwrites the start values just set. customValues reads the controls as
 * they stand at any time.
 */
#include "ui/AdvancedAudioDialog.h"

#include "engine/CustomValueEntries.h"
#include "platform/SettingsKeys.h"
#include "ui/ComboChoice.h"
#include "ui/RightAlignedComboBox.h"
#include "ui/SpinEdit.h"

#include <QLabel>
#include <QPushButton>

using namespace CustomAudioEntries;

AdvancedAudioDialog::AdvancedAudioDialog(
    SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(
        store, dialogs, SettingsKeys::customAudioKey, tr("Advanced Audio Options"), parent)
{
    setObjectName(QStringLiteral("frmAdvAudio"));

    QLabel* sampleRateLabel = addLabel(QStringLiteral("lblSampFreq"), tr("Samp. Freq:"));
    sampleRate_
        = addComboBox(QStringLiteral("cbSampFreq"), sampleRateLabel, sampleRates, sampleRateStart);
    QLabel* channelsLabel = addLabel(QStringLiteral("lblChannelsNum"), tr("Number of Channels:"));
    channels_
        = addComboBox(QStringLiteral("cbChannelsNum"), channelsLabel, channelCounts, channelsStart);
    QLabel* bitrateLabel = addLabel(QStringLiteral("sLabel1"), tr("Bit Rate (kbit/s):"));
    bitrate_ = addSpinEdit(QStringLiteral("edBitrate"), bitrateLabel, bitrateKbps.minimum,
        bitrateKbps.maximum, bitrateKbps.step, bitrateKbps.start);
    const Buttons buttons = addButtons();
    // buttonsRow 1 puts OK and Cancel in columns 3 and 4 of the bit rate row, which holds only two
    // controls.
    arrangeControls(
        {Row{sampleRateLabel, sampleRate_, channelsLabel, channels_}, Row{bitrateLabel, bitrate_}},
        buttons, 1);
    setFocusChain({buttons.ok, sampleRate_, channels_, bitrate_, buttons.cancel});

    // This call comes last because restoring needs the controls made above. The destructor writes
    // the same names and controls back.
    keepValuesInStore(
        {{SettingsKeys::sampleRate, sampleRate_}, {SettingsKeys::channels, channels_}},
        SettingsKeys::bitrate, bitrate_);
}

CustomAudioValues AdvancedAudioDialog::customValues() const
{
    return {bitrate_->value(), comboChoice(*sampleRate_), comboChoice(*channels_)};
}
