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
        if (key.ValueExists(targetDir))
            edTarget->setText(key.ReadString(targetDir));
        else if (const std::optional<QString> folder = DefaultTargetFolder())
            edTarget->setText(*folder);

        // A changed mark runs the stream's click handler.
        const std::pair<const QString&, QCheckBox*> marks[] = {
            {outputVideo, cbVideo}, {outputAudio, cbAudio}, {copyVideo, cbVideoCopy},
            {copyAudio, cbAudioCopy}};
        for (const auto& [name, box] : marks) {
            if (key.ValueExists(name))
                box->setChecked(key.ReadBool(name));
        }
        if (key.ValueExists(outputFormatIndex)) {
            cbFormat->setCurrentIndex(key.ReadInteger(outputFormatIndex));
            cbFormatChange();
        }
        if (key.ValueExists(videoCodecIndex)) {
            cbVideoCodec->setCurrentIndex(key.ReadInteger(videoCodecIndex));
            cbVideoCodecChange();
        }
        if (key.ValueExists(audioCodecIndex)) {
            cbAudioCodec->setCurrentIndex(key.ReadInteger(audioCodecIndex));
            cbAudioCodecChange();
        }
        if (key.ValueExists(videoQualityIndex))
            RestoreQualityPosition(cbVideoQuality, key.ReadInteger(videoQualityIndex));
        if (key.ValueExists(audioQualityIndex))
            RestoreQualityPosition(cbAudioQuality, key.ReadInteger(audioQualityIndex));
        // A value stored on a machine with more cores is pulled into this one's range.
        if (key.ValueExists(simultaneousConversions))
            edSimultaneous->setValue(key.ReadInteger(simultaneousConversions));
        if (key.ValueExists(windowGeometry)) {
            if (const std::optional<QRect> place = UsableGeometry(key.ReadString(windowGeometry))) {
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
        key.WriteString(targetDir, edTarget->text());
        key.WriteBool(outputAudio, cbAudio->isChecked());
        key.WriteBool(outputVideo, cbVideo->isChecked());
        key.WriteBool(copyAudio, cbAudioCopy->isChecked());
        key.WriteBool(copyVideo, cbVideoCopy->isChecked());
        key.WriteInteger(outputFormatIndex, cbFormat->currentIndex());
        key.WriteInteger(videoCodecIndex, cbVideoCodec->currentIndex());
        key.WriteInteger(audioCodecIndex, cbAudioCodec->currentIndex());
        key.WriteInteger(videoQualityIndex, cbVideoQuality->currentIndex());
        key.WriteInteger(audioQualityIndex, cbAudioQuality->currentIndex());
        key.WriteInteger(simultaneousConversions, edSimultaneous->value());
        // A window that was never shown has no place of its own to keep; a maximized or full
        // screen one keeps the place it had before.
        if (shownOnce_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            key.WriteString(windowGeometry, GeometryText(*this));
    });
}
