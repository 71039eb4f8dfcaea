/*
 * Builds the advanced video dialog on the AdvancedOptionsDialog base, which stores its values
 * under the custom video key. The constructor places three labelled drop-down lists for frame
 * size, aspect ratio and frame rate, plus a labelled bit rate spin edit, at fixed positions in a
 * 428 by 128 window. The OK and Cancel buttons and the tab order come next. SetStoredValues then
 * binds the three lists by name and the bit rate separately. FormCreate runs last, after every
 * control is bound.
 */
#include "settings/frmAdvVideo.h"

#include "settings/SettingsKeys.h"

namespace {

// Not sorted; "852x480" stands twice (15 and 20). Positions are what the store keeps, so
// both entries stay and are distinct choices.
const QStringList frameSizes = {
    QStringLiteral("Original"),  QStringLiteral("128x96"),    QStringLiteral("176x144"),
    QStringLiteral("352x288"),   QStringLiteral("704x576"),   QStringLiteral("160x120"),
    QStringLiteral("320x240"),   QStringLiteral("640x480"),   QStringLiteral("800x600"),
    QStringLiteral("1024x768"),  QStringLiteral("1600x1200"), QStringLiteral("2048x1536"),
    QStringLiteral("1280x1024"), QStringLiteral("2560x2048"), QStringLiteral("5120x4096"),
    QStringLiteral("852x480"),   QStringLiteral("1366x768"),  QStringLiteral("1600x1024"),
    QStringLiteral("320x200"),   QStringLiteral("640x350"),   QStringLiteral("852x480"),
    QStringLiteral("1280x720"),  QStringLiteral("1920x1080")};
// Position 0 keeps the source's aspect ratio.
const QStringList aspectRatios = {QStringLiteral("Original"), QStringLiteral("4:3"),
                                  QStringLiteral("16:9")};
// Position 0 here is "Default" rather than "Original"; the other entries are frames per second.
const QStringList frameRates = {QStringLiteral("Default"), QStringLiteral("15"),
                                QStringLiteral("24"), QStringLiteral("25"),
                                QStringLiteral("30")};

} // namespace

TfrmAdvVideo::TfrmAdvVideo(SettingsStore& store, UserDialogs& dialogs, QWidget* parent)
    : AdvancedOptionsDialog(store, dialogs, SettingsKeys::customVideoKey,
                            QStringLiteral("Advanced Video Options"), QSize(428, 128), parent)
{
    setObjectName(QStringLiteral("frmAdvVideo"));

    lblFrameSize = AddLabel(QStringLiteral("lblFrameSize"), QStringLiteral("Frame Size:"),
                            QRect(22, 16, 70, 16));
    // Default position 0, "Original": the frame size is left as the source has it unless the user
    // picks one.
    cbFrameSize = AddComboBox(QStringLiteral("cbFrameSize"), lblFrameSize, frameSizes, 0,
                              QRect(98, 13, 101, 24));
    lblAspect = AddLabel(QStringLiteral("lblAspect"), QStringLiteral("Aspect Ratio:"),
                         QRect(221, 16, 76, 16));
    cbAspect = AddComboBox(QStringLiteral("cbAspect"), lblAspect, aspectRatios, 0,
                           QRect(315, 13, 89, 24));
    sLabel1 = AddLabel(QStringLiteral("sLabel1"), QStringLiteral("Bit Rate (kbit/s):"),
                       QRect(22, 56, 94, 16));
    // The spin edit's range reaches 30000 kbit/s, far beyond the audio dialog's 320.
    edBitrate = AddSpinEdit(QStringLiteral("edBitrate"), sLabel1, 10, 30000, 50, 200,
                            QRect(122, 53, 77, 24));
    sLabel2 = AddLabel(QStringLiteral("sLabel2"), QStringLiteral("Frame Rate (fps):"),
                       QRect(221, 56, 103, 16));
    // The frame rate list sits at the right of the second row, beside the bit rate.
    cbFrameRate = AddComboBox(QStringLiteral("cbFrameRate"), sLabel2, frameRates, 0,
                              QRect(335, 53, 69, 24));
    AddButtons(QRect(221, 91, 85, 26), QRect(317, 91, 87, 26));
    // The frame rate list is placed after Cancel in the tab order, so it is reached last.
    SetTabOrder({btnOk, cbFrameSize, cbAspect, edBitrate, btnCancel, cbFrameRate});

    // The three lists are stored under their own names; frame size and frame rate are stored by
    // position, so both "852x480" entries are kept apart.
    SetStoredValues({{QStringLiteral("FrameSize"), cbFrameSize},
                     {QStringLiteral("FrameRate"), cbFrameRate},
                     {QStringLiteral("Aspect"), cbAspect}},
                    QStringLiteral("Bitrate"), edBitrate);
    FormCreate();
}
