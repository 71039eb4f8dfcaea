#pragma once

#include "ui/ConversionSettingsPanel.h"
#include "ui/MainWindow.h"
#include "ui/MediaGrid.h"
#include "ui/MediaListPanel.h"
#include "ui/PreviewPanel.h"
#include "ui/ProgressPanel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QToolButton;
class QWidget;

// The main window's panels and controls as tests reach them: found by their object names (or,
// for a panel, its class), as a screen reader or a UI test tool finds them. A missing one
// fails the test that asked (see control()).
struct MainWindowControls {
    explicit MainWindowControls(MainWindow& window);

    MainWindow& window;
    MediaListPanel* mediaList;
    ConversionSettingsPanel* settings;
    PreviewPanel* preview;
    ProgressPanel* progress;

    QGroupBox* gbMedia;
    MediaGrid* sgMedia;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QPushButton* btnClear;
    QPushButton* btnAbout;

    QGroupBox* gbSettings;
    QLabel* lblFormat;
    QComboBox* cbFormat;
    QLabel* lblExt;
    QComboBox* cbExt;
    QLabel* lblTarget;
    QLineEdit* edTarget;
    QPushButton* btnTargetBrowse;
    QCheckBox* cbVideo;
    QCheckBox* cbVideoCopy;
    QLabel* lblVideoCodec;
    QComboBox* cbVideoCodec;
    QLabel* lblVideoQuality;
    QComboBox* cbVideoQuality;
    QPushButton* btnAdvancedVideo;
    QCheckBox* cbAudio;
    QCheckBox* cbAudioCopy;
    QLabel* lblAudioCodec;
    QComboBox* cbAudioCodec;
    QLabel* lblAudioQuality;
    QComboBox* cbAudioQuality;
    QPushButton* btnAdvancedAudio;

    QGroupBox* gbPreview;
    QWidget* pnlPreview;
    QLabel* lblPreview1;
    QLabel* imgAudio;
    QToolButton* sbPlay;
    QToolButton* sbPause;
    QToolButton* sbStop;
    QSlider* tbPreview;
    QTimer* tmPreview;

    QWidget* pnlProgress;
    QLabel* lblNowCaption;
    QLabel* lblNow;
    QLabel* lblCurrent;
    QProgressBar* prgCur;
    QLabel* lblFull;
    QProgressBar* prgFul;
    QPushButton* btnStart;
    QPushButton* btnStop;
    QPushButton* btnPause;
    QLabel* lblSimultaneous;
    QSpinBox* edSimultaneous;
};

// Chooses the combo box's current entry as the user does: the combo box reports it activated.
void activate(QComboBox* comboBox);
void activate(QComboBox* comboBox, int index);
