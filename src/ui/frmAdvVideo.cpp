/*
 * Builds the advanced video options dialog on the AdvancedOptionsDialog base, which is given the
 * settings store, the dialogs, the custom video settings key, the title and a fixed 428 x 128
 * size. The constructor places each caption and its field at fixed rectangles and adds the OK and
 * Cancel buttons. It then sets the tab order and ties three combo boxes and the bit rate spin edit
 * to their settings keys, all before FormCreate runs.
 */
#include "ui/frmAdvVideo.h"

#include "engine/CustomValueEntries.h"
#include "platform/SettingsKeys.h"

using namespace CustomVideoEntries;

TfrmAdvVideo::TfrmAdvVideo(SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(store, dialogs, SettingsKeys::customVideoKey,
                            QStringLiteral("Advanced Video Options"), QSize(428, 128), parent)
{
    setObjectName(QStringLiteral("frmAdvVideo"));

    lblFrameSize = AddLabel(QStringLiteral("lblFrameSize"), QStringLiteral("Frame Size:"),
                            QRect(22, 16, 70, 16));
    cbFrameSize = AddComboBox(QStringLiteral("cbFrameSize"), lblFrameSize, frameSizes, frameSizeStart,
                              QRect(98, 13, 101, 24));
    lblAspect = AddLabel(QStringLiteral("lblAspect"), QStringLiteral("Aspect Ratio:"),
                         QRect(221, 16, 76, 16));
    cbAspect = AddComboBox(QStringLiteral("cbAspect"), lblAspect, aspectRatios, aspectStart,
                           QRect(315, 13, 89, 24));
    sLabel1 = AddLabel(QStringLiteral("sLabel1"), QStringLiteral("Bit Rate (kbit/s):"),
                       QRect(22, 56, 94, 16));
    // The spin edit takes its minimum, maximum, step and start value from the bitrateKbps entry,
    // so its range is changed there, not here.
    edBitrate = AddSpinEdit(QStringLiteral("edBitrate"), sLabel1, bitrateKbps.minimum, bitrateKbps.maximum,
                            bitrateKbps.step, bitrateKbps.start,
                            QRect(122, 53, 77, 24));
    sLabel2 = AddLabel(QStringLiteral("sLabel2"), QStringLiteral("Frame Rate (fps):"),
                       QRect(221, 56, 103, 16));
    cbFrameRate = AddComboBox(QStringLiteral("cbFrameRate"), sLabel2, frameRates, frameRateStart,
                              QRect(335, 53, 69, 24));
    AddButtons(QRect(221, 91, 85, 26), QRect(317, 91, 87, 26));
    SetTabOrder({btnOk, cbFrameSize, cbAspect, edBitrate, btnCancel, cbFrameRate});

    SetStoredValues({{SettingsKeys::frameSize, cbFrameSize},
                     {SettingsKeys::frameRate, cbFrameRate},
                     {SettingsKeys::aspect, cbAspect}},
                    SettingsKeys::bitrate, edBitrate);
    // FormCreate is called last, once every control and every link between a settings key and its
    // control exists.
    FormCreate();
}
