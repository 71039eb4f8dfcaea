/*
 * Builds the video dialog from the base class's helpers: three lists and a bit rate field with
 * their labels, a two-row grid, a Tab chain and the stored values. The stored values are restored
 * over the start values once every control exists. customValues then reads the controls the same
 * way before or after OK.
 */
#include "ui/AdvancedVideoDialog.h"

#include "engine/CustomValueEntries.h"
#include "platform/SettingsKeys.h"
#include "ui/ComboChoice.h"
#include "ui/RightAlignedComboBox.h"
#include "ui/SpinEdit.h"

#include <QLabel>
#include <QPushButton>

using namespace CustomVideoEntries;

AdvancedVideoDialog::AdvancedVideoDialog(
    SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(
        store, dialogs, SettingsKeys::customVideoKey, tr("Advanced Video Options"), parent)
{
    setObjectName(QStringLiteral("frmAdvVideo"));

    QLabel* frameSizeLabel = addLabel(QStringLiteral("lblFrameSize"), tr("Frame Size:"));
    frameSize_
        = addComboBox(QStringLiteral("cbFrameSize"), frameSizeLabel, frameSizes, frameSizeStart);
    QLabel* aspectLabel = addLabel(QStringLiteral("lblAspect"), tr("Aspect Ratio:"));
    aspect_ = addComboBox(QStringLiteral("cbAspect"), aspectLabel, aspectRatios, aspectStart);
    QLabel* bitrateLabel = addLabel(QStringLiteral("sLabel1"), tr("Bit Rate (kbit/s):"));
    bitrate_ = addSpinEdit(QStringLiteral("edBitrate"), bitrateLabel, bitrateKbps.minimum,
        bitrateKbps.maximum, bitrateKbps.step, bitrateKbps.start);
    QLabel* frameRateLabel = addLabel(QStringLiteral("sLabel2"), tr("Frame Rate (fps):"));
    frameRate_
        = addComboBox(QStringLiteral("cbFrameRate"), frameRateLabel, frameRates, frameRateStart);
    const Buttons buttons = addButtons();
    // Both rows are full, so buttonsRow 2 equals rows.size() and gives OK and Cancel a row of
    // their own.
    arrangeControls({Row{frameSizeLabel, frameSize_, aspectLabel, aspect_},
                        Row{bitrateLabel, bitrate_, frameRateLabel, frameRate_}},
        buttons, 2);
    // Tab runs in this list's order, so Cancel comes before the frame rate list; OK takes the
    // first focus.
    setFocusChain({buttons.ok, frameSize_, aspect_, bitrate_, buttons.cancel, frameRate_});

    // The values are read and written in this order: frame size, frame rate and aspect, then the
    // bit rate.
    keepValuesInStore({{SettingsKeys::frameSize, frameSize_}, {SettingsKeys::frameRate, frameRate_},
                          {SettingsKeys::aspect, aspect_}},
        SettingsKeys::bitrate, bitrate_);
}

CustomVideoValues AdvancedVideoDialog::customValues() const
{
    return {bitrate_->value(), comboChoice(*frameRate_), comboChoice(*frameSize_),
        comboChoice(*aspect_)};
}
