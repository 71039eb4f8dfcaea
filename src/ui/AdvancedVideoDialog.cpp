#include "ui/AdvancedVideoDialog.h"

#include "engine/CustomValueEntries.h"
#include "platform/SettingsKeys.h"
#include "ui/ComboChoice.h"
#include "ui/RightAlignedComboBox.h"
#include "ui/SpinEdit.h"

#include <QPushButton>

using namespace CustomVideoEntries;

AdvancedVideoDialog::AdvancedVideoDialog(
    SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(store, dialogs, SettingsKeys::customVideoKey,
        QStringLiteral("Advanced Video Options"), QSize(428, 128), parent)
{
    setObjectName(QStringLiteral("frmAdvVideo"));

    QLabel* frameSizeLabel = addLabel(
        QStringLiteral("lblFrameSize"), QStringLiteral("Frame Size:"), QRect(22, 16, 70, 16));
    frameSize_ = addComboBox(QStringLiteral("cbFrameSize"), frameSizeLabel, frameSizes,
        frameSizeStart, QRect(98, 13, 101, 24));
    QLabel* aspectLabel = addLabel(
        QStringLiteral("lblAspect"), QStringLiteral("Aspect Ratio:"), QRect(221, 16, 76, 16));
    aspect_ = addComboBox(
        QStringLiteral("cbAspect"), aspectLabel, aspectRatios, aspectStart, QRect(315, 13, 89, 24));
    QLabel* bitrateLabel = addLabel(
        QStringLiteral("sLabel1"), QStringLiteral("Bit Rate (kbit/s):"), QRect(22, 56, 94, 16));
    bitrate_ = addSpinEdit(QStringLiteral("edBitrate"), bitrateLabel, bitrateKbps.minimum,
        bitrateKbps.maximum, bitrateKbps.step, bitrateKbps.start, QRect(122, 53, 77, 24));
    QLabel* frameRateLabel = addLabel(
        QStringLiteral("sLabel2"), QStringLiteral("Frame Rate (fps):"), QRect(221, 56, 103, 16));
    frameRate_ = addComboBox(QStringLiteral("cbFrameRate"), frameRateLabel, frameRates,
        frameRateStart, QRect(335, 53, 69, 24));
    const Buttons buttons = addButtons(QRect(221, 91, 85, 26), QRect(317, 91, 87, 26));
    setFocusChain({buttons.ok, frameSize_, aspect_, bitrate_, buttons.cancel, frameRate_});

    keepValuesInStore({{SettingsKeys::frameSize, frameSize_}, {SettingsKeys::frameRate, frameRate_},
                          {SettingsKeys::aspect, aspect_}},
        SettingsKeys::bitrate, bitrate_);
}

CustomVideoValues AdvancedVideoDialog::customValues() const
{
    return {bitrate_->value(), comboChoice(*frameRate_), comboChoice(*frameSize_),
        comboChoice(*aspect_)};
}
