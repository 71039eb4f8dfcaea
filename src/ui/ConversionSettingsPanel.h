#pragma once

#include "engine/EncoderSettings.h"
#include "engine/StreamPlan.h"
#include "presets/ContainerTable.h"
#include "presets/PresetCatalogue.h"
#include "presets/PresetChoices.h"

#include <QGroupBox>
#include <QString>

#include <functional>
#include <optional>

class AdvancedAudioDialog;
class AdvancedVideoDialog;
class PresetComboBox;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class SettingsKey;
class UserDialogs;

// The "Conversion Settings:" group: the output format, the file extension, the target folder,
// and for each stream its output and copy marks, codec and quality. The lists follow the
// catalogue: choosing a format refills the extension and codec lists, choosing a codec refills
// its quality list, and a stream's Advanced button takes the user's own values (the Custom
// quality), and a check box keeps every track, subtitle, chapter, tag and cover art. Choices
// follow the user's acts only: a list changed by the program refills nothing.
class ConversionSettingsPanel : public QGroupBox {
    Q_OBJECT
public:
    // The dialogs interface must outlive the panel.
    ConversionSettingsPanel(UserDialogs& dialogs, QWidget* parent);

    // The dialogs the Advanced buttons show and the Custom quality reads; made after the
    // panel and destroyed before it, which reads them only while both live.
    void setAdvancedDialogs(AdvancedVideoDialog* video, AdvancedAudioDialog* audio);

    // Loads the catalogue file, and the table of containers beside it, and offers its formats, the
    // first one chosen. A catalogue that cannot be read leaves every list empty.
    void loadCatalogue(const QString& path);

    // The stored choices, each applied as the user would make it, in the order the lists
    // depend on one another. A list choice is found by its stored name, else by its stored
    // position. A missing value, or one of the wrong type, keeps the current choice (the
    // target folder: the default one); the values after it are restored all the same.
    void restoreSettings(SettingsKey& key);
    void saveSettings(SettingsKey& key) const;

    EncoderSettings encoderSettings() const;
    // The encoder options of the current choices, as the catalogue builds them.
    QString encoderArguments() const;
    // How the run keeps every stream of its sources: nothing while "Keep all tracks,
    // subtitles, chapters, tags and cover art" is off, or for a format the table of
    // containers beside the catalogue lacks.
    std::optional<StreamKeeping> streamKeeping() const;
    // The target folder as the user typed it.
    QString targetFolderText() const;
    QString extension() const;

private:
    // One stream's controls, named after the stream ("Video" or "Audio").
    struct StreamControls {
        StreamSection section;
        QCheckBox* output = nullptr;
        QCheckBox* copy = nullptr;
        QLabel* codecLabel = nullptr;
        PresetComboBox* codec = nullptr;
        QLabel* qualityLabel = nullptr;
        PresetComboBox* quality = nullptr;
        QPushButton* advanced = nullptr;
    };
    // The captions of the fields above the streams.
    struct FieldCaptions {
        QLabel* format;
        QLabel* extension;
        QLabel* targetFolder;
    };
    void createStreamControls(const QString& stream, StreamControls& controls);
    void arrangeControls(const FieldCaptions& captions);
    void connectHandlers();
    // advancedDialog: the stream's dialog, asked for when its Advanced button is pressed.
    void connectStream(StreamControls& stream, const std::function<QDialog*()>& advancedDialog);

    void formatChanged();
    void refillQualities(StreamControls& stream);
    void applyStreamRule(const StreamControls& stream);
    void chooseCustomQuality(QDialog* advancedDialog, PresetComboBox* quality);
    void browseTargetFolder();

    UserDialogs& dialogs_;
    PresetCatalogue catalogue_;
    ContainerTable containers_;
    AdvancedVideoDialog* advancedVideo_ = nullptr;
    AdvancedAudioDialog* advancedAudio_ = nullptr;

    PresetComboBox* format_;
    PresetComboBox* extension_;
    QLineEdit* targetFolder_;
    QPushButton* browseButton_;
    StreamControls video_;
    StreamControls audio_;
    QCheckBox* keepStreams_;
};
