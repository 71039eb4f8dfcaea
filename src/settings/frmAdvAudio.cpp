/*
 * Builds the advanced audio dialog on the AdvancedOptionsDialog base, which stores its values
 * under the custom audio key. The constructor adds two labelled drop-down lists and a labelled
 * spin edit at fixed positions, then the OK and Cancel buttons and the tab order. SetStoredValues
 * then ties each control to its stored name. FormCreate runs last, once every control and its name
 * are in place.
 */
#include "settings/frmAdvAudio.h"

#include "settings/SettingsKeys.h"

namespace {

// Each list's position 0 keeps the source's own value; later positions are fixed values.
const QStringList sampleRates = {QStringLiteral("Original"), QStringLiteral("8000"),
                                 QStringLiteral("16000"),    QStringLiteral("22050"),
                                 QStringLiteral("44100"),    QStringLiteral("48000"),
                                 QStringLiteral("96000")};
const QStringList channelCounts = {QStringLiteral("Original"), QStringLiteral("1"),
                                   QStringLiteral("2"), QStringLiteral("4"),
                                   QStringLiteral("6")};

} // namespace

TfrmAdvAudio::TfrmAdvAudio(SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(store, dialogs, SettingsKeys::customAudioKey,
                            QStringLiteral("Advanced Audio Options"), QSize(428, 88), parent)
{
    setObjectName(QStringLiteral("frmAdvAudio"));

    lblSampFreq = AddLabel(QStringLiteral("lblSampFreq"), QStringLiteral("Samp. Freq:"),
                           QRect(22, 16, 72, 16));
    // The default position 4 selects "44100".
    cbSampFreq = AddComboBox(QStringLiteral("cbSampFreq"), lblSampFreq, sampleRates, 4,
                             QRect(98, 13, 101, 24));
    lblChannelsNum = AddLabel(QStringLiteral("lblChannelsNum"),
                              QStringLiteral("Number of Channels:"), QRect(221, 16, 121, 16));
    // The default position 2 selects "2" channels.
    cbChannelsNum = AddComboBox(QStringLiteral("cbChannelsNum"), lblChannelsNum, channelCounts,
                                2, QRect(352, 13, 52, 24));
    sLabel1 = AddLabel(QStringLiteral("sLabel1"), QStringLiteral("Bit Rate (kbit/s):"),
                       QRect(22, 56, 94, 16));
    edBitrate = AddSpinEdit(QStringLiteral("edBitrate"), sLabel1, 32, 320, 16, 64,
                            QRect(122, 55, 77, 21));
    AddButtons(QRect(221, 52, 87, 26), QRect(317, 52, 87, 26));
    // Tab order runs from OK through the three value controls to Cancel.
    SetTabOrder({btnOk, cbSampFreq, cbChannelsNum, edBitrate, btnCancel});

    // The two lists are stored by name, and the bit rate is passed separately with its spin edit.
    SetStoredValues({{QStringLiteral("SampFreq"), cbSampFreq},
                     {QStringLiteral("ChannelsNum"), cbChannelsNum}},
                    QStringLiteral("Bitrate"), edBitrate);
    FormCreate();
}
