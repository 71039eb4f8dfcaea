// Restoring the settings panel at start and writing it at the end.
#include "ui/frmMain.h"

#include "platform/DefaultTargetFolder.h"
#include "platform/SettingsKeys.h"
#include "presets/PresetChoices.h"
#include "ui/SettingsAccess.h"
#include "ui/WindowGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// A stored quality position at or beyond the list's end stands for the Custom entry, which
// was appended after the codec's presets when the user chose it.
void RestoreQualityPosition(QComboBox* quality, int position)
{
    if (position >= quality->count())
        quality->addItem(customQualityEntry);
    quality->setCurrentIndex(position);
}

} // namespace

void TfrmMain::LoadSettings()
{
    LoadPresets();
    UseSettingsKey(*context_.store, dialogs(), this, SettingsKeys::mainKey, KeyAccess::Read,
                   [this](SettingsKey& key) {
        using namespace SettingsKeys;
        if (key.valueExists(targetDir))
            edTarget->setText(key.readString(targetDir));
        else if (const std::optional<QString> folder = defaultTargetFolder())
            edTarget->setText(*folder);

        // A changed mark runs the stream's click handler.
        const std::pair<const QString&, QCheckBox*> marks[] = {
            {outputVideo, cbVideo}, {outputAudio, cbAudio}, {copyVideo, cbVideoCopy},
            {copyAudio, cbAudioCopy}};
        for (const auto& [name, box] : marks) {
            if (key.valueExists(name))
                box->setChecked(key.readBool(name));
        }
        if (key.valueExists(outputFormatIndex)) {
            cbFormat->setCurrentIndex(key.readInteger(outputFormatIndex));
            cbFormatChange();
        }
        if (key.valueExists(videoCodecIndex)) {
            cbVideoCodec->setCurrentIndex(key.readInteger(videoCodecIndex));
            cbVideoCodecChange();
        }
        if (key.valueExists(audioCodecIndex)) {
            cbAudioCodec->setCurrentIndex(key.readInteger(audioCodecIndex));
            cbAudioCodecChange();
        }
        if (key.valueExists(videoQualityIndex))
            RestoreQualityPosition(cbVideoQuality, key.readInteger(videoQualityIndex));
        if (key.valueExists(audioQualityIndex))
            RestoreQualityPosition(cbAudioQuality, key.readInteger(audioQualityIndex));
        // A value stored on a machine with more cores is pulled into this one's range.
        if (key.valueExists(simultaneousConversions))
            edSimultaneous->setValue(key.readInteger(simultaneousConversions));
        if (key.valueExists(windowGeometry)) {
            if (const std::optional<QRect> place = UsableGeometry(key.readString(windowGeometry))) {
                move(place->topLeft());
                resize(place->size());
                geometryRestored_ = true;
            }
        }
    });
}

void TfrmMain::SaveSettings()
{
    UseSettingsKey(*context_.store, dialogs(), this, SettingsKeys::mainKey, KeyAccess::ReadWrite,
                   [this](SettingsKey& key) {
        using namespace SettingsKeys;
        key.writeString(targetDir, edTarget->text());
        key.writeBool(outputAudio, cbAudio->isChecked());
        key.writeBool(outputVideo, cbVideo->isChecked());
        key.writeBool(copyAudio, cbAudioCopy->isChecked());
        key.writeBool(copyVideo, cbVideoCopy->isChecked());
        key.writeInteger(outputFormatIndex, cbFormat->currentIndex());
        key.writeInteger(videoCodecIndex, cbVideoCodec->currentIndex());
        key.writeInteger(audioCodecIndex, cbAudioCodec->currentIndex());
        key.writeInteger(videoQualityIndex, cbVideoQuality->currentIndex());
        key.writeInteger(audioQualityIndex, cbAudioQuality->currentIndex());
        key.writeInteger(simultaneousConversions, edSimultaneous->value());
        // A window that was never shown has no place of its own to keep; a maximized or full
        // screen one keeps the place it had before.
        if (shownOnce_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            key.writeString(windowGeometry, GeometryText(*this));
    });
}
