#include "ui/AdvancedAudioDialog.h"

#include "engine/CustomValueEntries.h"
#include "platform/SettingsKeys.h"
#include "ui/ComboChoice.h"
#include "ui/RightAlignedComboBox.h"
#include "ui/SpinEdit.h"

#include <QPushButton>

using namespace CustomAudioEntries;

AdvancedAudioDialog::AdvancedAudioDialog(
    SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(store, dialogs, SettingsKeys::customAudioKey,
        QStringLiteral("Advanced Audio Options"), QSize(428, 88), parent)
{
    setObjectName(QStringLiteral("frmAdvAudio"));

    QLabel* sampleRateLabel = addLabel(
        QStringLiteral("lblSampFreq"), QStringLiteral("Samp. Freq:"), QRect(22, 16, 72, 16));
    sampleRate_ = addComboBox(QStringLiteral("cbSampFreq"), sampleRateLabel, sampleRates,
        sampleRateStart, QRect(98, 13, 101, 24));
    QLabel* channelsLabel = addLabel(QStringLiteral("lblChannelsNum"),
        QStringLiteral("Number of Channels:"), QRect(221, 16, 121, 16));
    channels_ = addComboBox(QStringLiteral("cbChannelsNum"), channelsLabel, channelCounts,
        channelsStart, QRect(352, 13, 52, 24));
    QLabel* bitrateLabel = addLabel(
        QStringLiteral("sLabel1"), QStringLiteral("Bit Rate (kbit/s):"), QRect(22, 56, 94, 16));
    bitrate_ = addSpinEdit(QStringLiteral("edBitrate"), bitrateLabel, bitrateKbps.minimum,
        bitrateKbps.maximum, bitrateKbps.step, bitrateKbps.start, QRect(122, 55, 77, 21));
    const Buttons buttons = addButtons(QRect(221, 52, 87, 26), QRect(317, 52, 87, 26));
    setFocusChain({buttons.ok, sampleRate_, channels_, bitrate_, buttons.cancel});

    keepValuesInStore(
        {{SettingsKeys::sampleRate, sampleRate_}, {SettingsKeys::channels, channels_}},
        SettingsKeys::bitrate, bitrate_);
}

CustomAudioValues AdvancedAudioDialog::customValues() const
{
    return {bitrate_->value(), comboChoice(*sampleRate_), comboChoice(*channels_)};
}
