/*
 * Sets up the advanced audio dialog on the shared advanced-options base. It adds a sample-rate
 * list, a channel-count list and a bit-rate field, each after its label, then the OK and Cancel
 * buttons and the tab order. Last it ties the settings values to those controls and runs
 * FormCreate.
 */
#include "ui/frmAdvAudio.h"

#include "engine/CustomValueEntries.h"
#include "platform/SettingsKeys.h"

using namespace CustomAudioEntries;

TfrmAdvAudio::TfrmAdvAudio(SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(store, dialogs, SettingsKeys::customAudioKey,
                            QStringLiteral("Advanced Audio Options"), QSize(428, 88), parent)
{
    setObjectName(QStringLiteral("frmAdvAudio"));

    lblSampFreq = AddLabel(QStringLiteral("lblSampFreq"), QStringLiteral("Samp. Freq:"),
                           QRect(22, 16, 72, 16));
    cbSampFreq = AddComboBox(QStringLiteral("cbSampFreq"), lblSampFreq, sampleRates, sampleRateStart,
                             QRect(98, 13, 101, 24));
    lblChannelsNum = AddLabel(QStringLiteral("lblChannelsNum"),
                              QStringLiteral("Number of Channels:"), QRect(221, 16, 121, 16));
    cbChannelsNum = AddComboBox(QStringLiteral("cbChannelsNum"), lblChannelsNum, channelCounts,
                                channelsStart, QRect(352, 13, 52, 24));
    sLabel1 = AddLabel(QStringLiteral("sLabel1"), QStringLiteral("Bit Rate (kbit/s):"),
                       QRect(22, 56, 94, 16));
    // The bit-rate field takes its minimum, maximum, step and start value from the bitrateKbps
    // entry.
    edBitrate = AddSpinEdit(QStringLiteral("edBitrate"), sLabel1, bitrateKbps.minimum, bitrateKbps.maximum,
                            bitrateKbps.step, bitrateKbps.start,
                            QRect(122, 55, 77, 21));
    AddButtons(QRect(221, 52, 87, 26), QRect(317, 52, 87, 26));
    SetTabOrder({btnOk, cbSampFreq, cbChannelsNum, edBitrate, btnCancel});

    // The two lists are paired with their sample-rate and channel setting names, and the bit-rate
    // setting is paired with edBitrate.
    SetStoredValues({{SettingsKeys::sampleRate, cbSampFreq},
                     {SettingsKeys::channels, cbChannelsNum}},
                    SettingsKeys::bitrate, edBitrate);
    // Runs last, once every control and every settings pairing is in place.
    FormCreate();
}
