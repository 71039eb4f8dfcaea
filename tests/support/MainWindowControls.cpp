/*
 * Fills MainWindowControls by looking up each panel and control of a given main window through
 * control(). It also adds activate() helpers that raise a combo box's activated signal the way a
 * user's choice does.
 */
#include "support/MainWindowControls.h"

#include "support/Controls.h"

#include "ui/ConversionSettingsPanel.h"
#include "ui/MediaGrid.h"
#include "ui/MediaListPanel.h"
#include "ui/PreviewPanel.h"
#include "ui/ProgressPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

// Stringizes the member name so that the object name looked up equals the member name, and takes
// the type from the member's pointer type. For example, PELLORA_CONTROL(cbFormat) becomes
// cbFormat(&control<QComboBox>(window, "cbFormat")).
#define PELLORA_CONTROL(name) name(&control<std::remove_pointer_t<decltype(name)>>(window, #name))

// The panels are looked up with an empty name, which findChild treats as any name, so the first
// child of that class is taken. A missing control throws from control(), and the constructor does
// not complete.
MainWindowControls::MainWindowControls(MainWindow& window)
    : window(window)
    , mediaList(&control<MediaListPanel>(window, QString()))
    , settings(&control<ConversionSettingsPanel>(window, QString()))
    , preview(&control<PreviewPanel>(window, QString()))
    , progress(&control<ProgressPanel>(window, QString()))
    , PELLORA_CONTROL(gbMedia)
    , PELLORA_CONTROL(sgMedia)
    , PELLORA_CONTROL(btnAdd)
    , PELLORA_CONTROL(btnRemove)
    , PELLORA_CONTROL(btnClear)
    , PELLORA_CONTROL(btnAbout)
    , PELLORA_CONTROL(gbSettings)
    , PELLORA_CONTROL(lblFormat)
    , PELLORA_CONTROL(cbFormat)
    , PELLORA_CONTROL(lblExt)
    , PELLORA_CONTROL(cbExt)
    , PELLORA_CONTROL(lblTarget)
    , PELLORA_CONTROL(edTarget)
    , PELLORA_CONTROL(btnTargetBrowse)
    , PELLORA_CONTROL(cbVideo)
    , PELLORA_CONTROL(cbVideoCopy)
    , PELLORA_CONTROL(lblVideoCodec)
    , PELLORA_CONTROL(cbVideoCodec)
    , PELLORA_CONTROL(lblVideoQuality)
    , PELLORA_CONTROL(cbVideoQuality)
    , PELLORA_CONTROL(btnAdvancedVideo)
    , PELLORA_CONTROL(cbAudio)
    , PELLORA_CONTROL(cbAudioCopy)
    , PELLORA_CONTROL(lblAudioCodec)
    , PELLORA_CONTROL(cbAudioCodec)
    , PELLORA_CONTROL(lblAudioQuality)
    , PELLORA_CONTROL(cbAudioQuality)
    , PELLORA_CONTROL(btnAdvancedAudio)
    , PELLORA_CONTROL(gbPreview)
    , PELLORA_CONTROL(pnlPreview)
    , PELLORA_CONTROL(lblPreview1)
    , PELLORA_CONTROL(imgAudio)
    , PELLORA_CONTROL(sbPlay)
    , PELLORA_CONTROL(sbPause)
    , PELLORA_CONTROL(sbStop)
    , PELLORA_CONTROL(tbPreview)
    , PELLORA_CONTROL(tmPreview)
    , PELLORA_CONTROL(pnlProgress)
    , PELLORA_CONTROL(lblNowCaption)
    , PELLORA_CONTROL(lblNow)
    , PELLORA_CONTROL(lblCurrent)
    , PELLORA_CONTROL(prgCur)
    , PELLORA_CONTROL(lblFull)
    , PELLORA_CONTROL(prgFul)
    , PELLORA_CONTROL(btnStart)
    , PELLORA_CONTROL(btnStop)
    , PELLORA_CONTROL(btnPause)
    , PELLORA_CONTROL(lblSimultaneous)
    , PELLORA_CONTROL(edSimultaneous)
{
}

#undef PELLORA_CONTROL

void activate(QComboBox* comboBox)
{
    // Emitted by hand because Qt sends activated only on user interaction; setCurrentIndex alone
    // sends only currentIndexChanged.
    emit comboBox->activated(comboBox->currentIndex());
}

void activate(QComboBox* comboBox, int index)
{
    // The index is set first so that activated carries the new index; if it equals the current
    // one, only activated fires.
    comboBox->setCurrentIndex(index);
    activate(comboBox);
}
