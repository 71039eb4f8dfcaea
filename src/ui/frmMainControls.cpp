// Creation of the main window's controls, with their names, texts and start states.
#include "ui/frmMain.h"

#include "ui/MediaGrid.h"
#include "ui/PresetComboBox.h"
#include "ui/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QThread>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {

// Every control is found by its name.
template <typename Control>
Control* named(Control* control, const QString& objectName)
{
    // Sets the object name and hands the control back, so creating and naming fit in one
    // expression.
    control->setObjectName(objectName);
    return control;
}

// A control that shows no text of its own is read out by the accessible name it is given.
template <typename Control>
Control* named(Control* control, const QString& objectName, const QString& accessibleName)
{
    // Used for fields, groups and icon buttons; buttons, check boxes and labels go through the
    // other overload so that their shown text is what is read.
    control->setAccessibleName(accessibleName);
    return named(control, objectName);
}

// A button or check box is read out by its caption, also after the caption changes (Pause
// becomes Resume), so it is given no fixed accessible name either.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption)
{
    return named(new QPushButton(caption, parent), objectName);
}

// A label is read out by the text it shows, so its accessible name stays unset: set, it would
// hide the text, and changes of the text would not be announced. Each caption below is made
// the buddy of its field, which a screen reader then reads as "labelled by" the caption.
QLabel* label(QWidget* parent, const QString& objectName, const QString& caption = QString())
{
    return named(new QLabel(caption, parent), objectName);
}

QComboBox* comboBox(QWidget* parent, const QString& objectName, const QString& accessibleName,
                    bool editable = false)
{
    // Every combo box is made as a PresetComboBox, which ConnectHandlers relies on when it casts
    // them to reach aboutToShowPopup.
    auto* combo = named(new PresetComboBox(parent), objectName, accessibleName);
    combo->setEditable(editable);
    // The box takes its size hint from a minimum contents length plus an icon instead of from its
    // longest entry.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return combo;
}

QCheckBox* checkBox(QWidget* parent, const QString& objectName, const QString& caption, bool checked)
{
    auto* box = named(new QCheckBox(caption, parent), objectName);
    box->setChecked(checked);
    return box;
}

QToolButton* speedButton(QWidget* parent, const QString& objectName, const QString& accessibleName,
                         const QPixmap& glyph)
{
    auto* speed = named(new QToolButton(parent), objectName, accessibleName);
    speed->setIcon(QIcon(glyph));
    speed->setIconSize(QSize(24, 24));
    // Tool buttons start disabled and flat until hovered, with a 24 x 24 icon in a fixed 29 x 29
    // box; the tooltip repeats the accessible name because the button shows no text.
    speed->setAutoRaise(true);
    speed->setToolTip(accessibleName);
    speed->setFixedSize(29, 29);
    speed->setEnabled(false);
    return speed;
}

} // namespace

void TfrmMain::CreateControls()
{
    // Each group is built and parented to the window here; ArrangeRegions places them afterwards
    // in the constructor.
    CreateMediaGroup();
    CreateSettingsGroup();
    CreatePreviewGroup();
    CreateProgressPanel();
}

void TfrmMain::CreateMediaGroup()
{
    // The group's accessible name drops the colon from its caption.
    gbMedia = named(new QGroupBox(QStringLiteral("Media To Convert:"), this), "gbMedia",
                    QStringLiteral("Media To Convert"));
    sgMedia = named(new MediaGrid(gbMedia), "sgMedia", QStringLiteral("Media list"));
    btnAdd = button(gbMedia, "btnAdd", QStringLiteral("Add"));
    btnRemove = button(gbMedia, "btnRemove", QStringLiteral("Remove"));
    btnClear = button(gbMedia, "btnClear", QStringLiteral("Clear"));
    btnAbout = button(gbMedia, "btnAbout", QStringLiteral("About"));
}

// The settings panel keeps the fixed places of its controls inside its fixed-size group.
void TfrmMain::CreateSettingsGroup()
{
    gbSettings = named(new QGroupBox(QStringLiteral("Conversion Settings:"), this), "gbSettings",
                       QStringLiteral("Conversion Settings"));
    // g is a short alias for the group that every settings control is parented to.
    QWidget* g = gbSettings;
    lblFormat = label(g, "lblFormat", QStringLiteral("Output format:"));
    lblFormat->setGeometry(15, 27, 100, 16);
    cbFormat = comboBox(g, "cbFormat", QStringLiteral("Output format"));
    cbFormat->setGeometry(119, 24, 208, 24);
    lblFormat->setBuddy(cbFormat);
    lblExt = label(g, "lblExt", QStringLiteral("File extension:"));
    lblExt->setGeometry(335, 27, 98, 16);
    // Only the extension box is editable, so a user can type an extension that is not in the list;
    // it starts showing mp4.
    cbExt = comboBox(g, "cbExt", QStringLiteral("File extension"), true);
    cbExt->setGeometry(436, 24, 66, 24);
    cbExt->setEditText(QStringLiteral("mp4"));
    lblExt->setBuddy(cbExt);
    lblTarget = label(g, "lblTarget", QStringLiteral("Target folder:"));
    lblTarget->setGeometry(15, 61, 100, 16);
    edTarget = named(new QLineEdit(QStringLiteral("C:\\My Documents\\Video"), g), "edTarget",
                     QStringLiteral("Target folder"));
    edTarget->setGeometry(119, 58, 289, 24);
    lblTarget->setBuddy(edTarget);
    btnTargetBrowse = button(g, "btnTargetBrowse", QStringLiteral("Browse"));
    btnTargetBrowse->setGeometry(419, 58, 83, 25);

    // StreamControls holds references to the member pointers, so CreateStreamControls assigns
    // straight into cbVideo and the other fields; the four tops are for the output box, copy box,
    // label row and field row.
    CreateStreamControls(QStringLiteral("Video"), {87, 87, 112, 136},
                         {cbVideo, cbVideoCopy, lblVideoCodec, cbVideoCodec, lblVideoQuality,
                          cbVideoQuality, btnAdvancedVideo});
    // Audio's rows sit lower; its copy box at 166 is two pixels above its output box at 168, where
    // video has both at 87.
    CreateStreamControls(QStringLiteral("Audio"), {168, 166, 192, 216},
                         {cbAudio, cbAudioCopy, lblAudioCodec, cbAudioCodec, lblAudioQuality,
                          cbAudioQuality, btnAdvancedAudio});
}

// One stream's controls, named after the stream ("Video" or "Audio"): the two check boxes,
// the codec and quality lists with their labels, and the Advanced button.
void TfrmMain::CreateStreamControls(const QString& stream, StreamRowTops tops,
                                    StreamControls controls)
{
    QWidget* g = gbSettings;
    // For "Audio" this yields cbAudio, cbAudioCopy, lblAudioCodec, cbAudioCodec, lblAudioQuality,
    // cbAudioQuality and btnAdvancedAudio, and the lower-case form gives captions such as "Output
    // audio stream".
    const QString lower = stream.toLower();
    controls.output = checkBox(g, "cb" + stream, "Output " + lower + " stream", true);
    controls.output->setGeometry(15, tops.output, 180, 22);
    controls.copy = checkBox(g, "cb" + stream + "Copy",
                             "Copy " + lower + " stream (do not recompress)", false);
    controls.copy->setGeometry(209, tops.copy, 295, 22);
    controls.codecLabel = label(g, "lbl" + stream + "Codec", stream + " codec:");
    controls.codecLabel->setGeometry(15, tops.labels, 120, 16);
    controls.codec = comboBox(g, "cb" + stream + "Codec", stream + " codec");
    controls.codec->setGeometry(15, tops.fields, 298, 24);
    controls.codecLabel->setBuddy(controls.codec);
    controls.qualityLabel = label(g, "lbl" + stream + "Quality", stream + " quality:");
    controls.qualityLabel->setGeometry(324, tops.labels, 90, 16);
    controls.quality = comboBox(g, "cb" + stream + "Quality", stream + " quality");
    controls.quality->setGeometry(324, tops.fields, 84, 24);
    controls.qualityLabel->setBuddy(controls.quality);
    // Unlike the other buttons, Advanced gets an accessible name, because its caption alone does
    // not say which stream it belongs to.
    controls.advanced = named(new QPushButton(QStringLiteral("Advanced"), g),
                              "btnAdvanced" + stream, "Advanced " + lower + " options");
    controls.advanced->setGeometry(419, tops.fields, 83, 25);
}

void TfrmMain::CreatePreviewGroup()
{
    gbPreview = named(new QGroupBox(QStringLiteral("Preview:"), this), "gbPreview",
                      QStringLiteral("Preview"));
    pnlPreview = named(new PreviewPanel(gbPreview), "pnlPreview", QStringLiteral("Preview picture"));
    // Auto fill makes the panel paint its palette background behind the placeholder label and the
    // sound-only picture.
    pnlPreview->setAutoFillBackground(true);
    lblPreview1 = label(pnlPreview, "lblPreview1");
    // The status label gets a description rather than a name, so that its shown text stays what is
    // read.
    lblPreview1->setAccessibleDescription(QStringLiteral("Preview status"));
    lblPreview1->setAlignment(Qt::AlignCenter);
    lblPreview1->setWordWrap(true);
    // Plain text format keeps status text and file names from being read as rich text markup.
    lblPreview1->setTextFormat(Qt::PlainText);
    imgAudio = named(new QLabel(pnlPreview), "imgAudio", QStringLiteral("Sound only"));
    imgAudio->setPixmap(pictures::audioOnly());
    imgAudio->setAlignment(Qt::AlignCenter);
    // The sound-only picture starts hidden, so the placeholder label is what shows at first.
    imgAudio->hide();

    // Named after what they act on: the run has Start and Stop buttons of its own.
    sbPlay = speedButton(gbPreview, "sbPlay", QStringLiteral("Play preview"), pictures::playGlyph());
    sbPause = speedButton(gbPreview, "sbPause", QStringLiteral("Pause preview"),
                          pictures::pauseGlyph());
    sbStop = speedButton(gbPreview, "sbStop", QStringLiteral("Stop preview"), pictures::stopGlyph());
    tbPreview = named(new QSlider(Qt::Horizontal, gbPreview), "tbPreview",
                      QStringLiteral("Preview position"));
    // The seek bar runs from 0 to 100 and starts disabled at 0.
    tbPreview->setRange(0, 100);
    tbPreview->setValue(0);
    tbPreview->setTickPosition(QSlider::NoTicks);
    tbPreview->setEnabled(false);
    tmPreview = new QTimer(this);
    tmPreview->setObjectName(QStringLiteral("tmPreview"));
    tmPreview->setInterval(1000);
    // The preview timer ticks once a second from creation on, whether or not a preview is open.
    tmPreview->start();
}

void TfrmMain::CreateProgressPanel()
{
    // The progress panel is a plain widget, not a group box, so it draws no frame or title; its
    // accessible name labels it instead.
    pnlProgress = named(new QWidget(this), "pnlProgress", QStringLiteral("Progress"));
    lblNowCaption = label(pnlProgress, "lblNowCaption", QStringLiteral("Status:"));
    lblNow = label(pnlProgress, "lblNow");
    lblNow->setTextFormat(Qt::PlainText);
    lblNowCaption->setBuddy(lblNow);
    lblCurrent = label(pnlProgress, "lblCurrent", QStringLiteral("Current progress:"));
    prgCur = named(new QProgressBar(pnlProgress), "prgCur", QStringLiteral("Current progress"));
    lblCurrent->setBuddy(prgCur);
    lblFull = label(pnlProgress, "lblFull", QStringLiteral("Overall progress:"));
    prgFul = named(new QProgressBar(pnlProgress), "prgFul", QStringLiteral("Overall progress"));
    lblFull->setBuddy(prgFul);
    // Both bars run from 0 to 100 and show their percentage as text.
    for (QProgressBar* bar : {prgCur, prgFul}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(true);
    }
    btnStart = button(pnlProgress, "btnStart", QStringLiteral("Start"));
    btnStop = button(pnlProgress, "btnStop", QStringLiteral("Stop"));
    // Stop and Pause start disabled while Start stays enabled, the same idle state that
    // EnterIdleState later restores.
    btnStop->setEnabled(false);
    btnPause = button(pnlProgress, "btnPause", QStringLiteral("Pause"));
    btnPause->setEnabled(false);
    lblSimultaneous = label(pnlProgress, "lblSimultaneous", QStringLiteral("Simultaneous conversions:"));
    edSimultaneous = named(new QSpinBox(pnlProgress), "edSimultaneous",
                           QStringLiteral("Simultaneous conversions"));
    // The upper bound is the machine's thread count, at least 1: with 8 threads the user may run 1
    // to 8 conversions at once.
    edSimultaneous->setRange(1, std::max(QThread::idealThreadCount(), 1));
    edSimultaneous->setValue(1);
    lblSimultaneous->setBuddy(edSimultaneous);
    runTimer_ = new QTimer(this);
    // The run timer is only created here with a one-second interval; it is not started.
    runTimer_->setInterval(1000);
}
