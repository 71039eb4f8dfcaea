#include "ui/ConversionSettingsPanel.h"

#include "engine/EncoderCommandLine.h"
#include "platform/DefaultTargetFolder.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/StreamKeepingChoice.h"
#include "platform/UserDialogs.h"
#include "presets/PresetChoices.h"
#include "ui/AdvancedAudioDialog.h"
#include "ui/AdvancedVideoDialog.h"
#include "ui/ComboChoice.h"
#include "ui/Controls.h"
#include "ui/PresetComboBox.h"
#include "ui/SettingsPanelRules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace controls;

namespace {

// Puts the entries into a list, the first one chosen.
void refill(QComboBox* list, const QStringList& entries)
{
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(0);
}

// The entries a list offers, in order.
QStringList entriesOf(const QComboBox* list)
{
    QStringList entries;
    for (int index = 0; index < list->count(); ++index)
        entries << list->itemText(index);
    return entries;
}

// The position a stored list choice stands for in the list as it is now: by its name when
// one is stored and readable, else by its stored position; nothing when neither is.
std::optional<int> storedPosition(
    SettingsKey& key, const QComboBox* list, const QString& nameValue, const QString& positionValue)
{
    if (const std::optional<QString> name = key.readString(nameValue))
        return positionOfName(entriesOf(list), *name);
    return key.readInteger(positionValue);
}

// A stored quality position at or beyond the list's end stands for the Custom entry, which
// was appended after the codec's presets when the user chose it.
void restoreQualityPosition(QComboBox* quality, int position)
{
    if (position >= quality->count())
        quality->addItem(customQualityEntry);
    quality->setCurrentIndex(position);
}

// Texts of one stream's controls, for the translation of each.
struct StreamTexts {
    const char* output;
    const char* copy;
    const char* codec;
    const char* codecCaption;
    const char* quality;
    const char* qualityCaption;
    const char* advanced;
};

} // namespace

ConversionSettingsPanel::ConversionSettingsPanel(UserDialogs& dialogs, QWidget* parent)
    : QGroupBox(tr("Conversion Settings:"), parent)
    , dialogs_(dialogs)
{
    named(this, QStringLiteral("gbSettings"), tr("Conversion Settings"));
    format_ = comboBox(this, QStringLiteral("cbFormat"), tr("Output format"));
    extension_ = comboBox(this, QStringLiteral("cbExt"), tr("File extension"), true);
    extension_->setEditText(QStringLiteral("mp4"));
    targetFolder_ = named(new QLineEdit(defaultTargetFolder(), this), QStringLiteral("edTarget"),
        tr("Target folder"));
    browseButton_ = button(this, QStringLiteral("btnTargetBrowse"), tr("Browse"));
    const FieldCaptions captions{
        caption(this, QStringLiteral("lblFormat"), tr("Output format:"), format_),
        caption(this, QStringLiteral("lblExt"), tr("File extension:"), extension_),
        caption(this, QStringLiteral("lblTarget"), tr("Target folder:"), targetFolder_)};

    video_.section = StreamSection::Video;
    audio_.section = StreamSection::Audio;
    createStreamControls(QStringLiteral("Video"), video_);
    createStreamControls(QStringLiteral("Audio"), audio_);
    keepStreams_ = checkBox(this, QStringLiteral("cbKeepStreams"),
        tr("Keep all tracks, subtitles, chapters, tags and cover art"), true);
    arrangeControls(captions);
    connectHandlers();
}

void ConversionSettingsPanel::createStreamControls(const QString& stream, StreamControls& controls)
{
    static const StreamTexts videoTexts{QT_TR_NOOP("Output video stream"),
        QT_TR_NOOP("Copy video stream (do not recompress)"), QT_TR_NOOP("Video codec"),
        QT_TR_NOOP("Video codec:"), QT_TR_NOOP("Video quality"), QT_TR_NOOP("Video quality:"),
        QT_TR_NOOP("Advanced video options")};
    static const StreamTexts audioTexts{QT_TR_NOOP("Output audio stream"),
        QT_TR_NOOP("Copy audio stream (do not recompress)"), QT_TR_NOOP("Audio codec"),
        QT_TR_NOOP("Audio codec:"), QT_TR_NOOP("Audio quality"), QT_TR_NOOP("Audio quality:"),
        QT_TR_NOOP("Advanced audio options")};
    const StreamTexts& texts = controls.section == StreamSection::Video ? videoTexts : audioTexts;
    controls.output = checkBox(this, "cb" + stream, tr(texts.output), true);
    controls.copy = checkBox(this, "cb" + stream + "Copy", tr(texts.copy), false);
    controls.codec = comboBox(this, "cb" + stream + "Codec", tr(texts.codec));
    controls.codecLabel
        = caption(this, "lbl" + stream + "Codec", tr(texts.codecCaption), controls.codec);
    controls.quality = comboBox(this, "cb" + stream + "Quality", tr(texts.quality));
    // Wide enough for the usual entries ("256 kbit/s") without opening the list.
    controls.quality->setMinimumContentsLength(10);
    controls.qualityLabel
        = caption(this, "lbl" + stream + "Quality", tr(texts.qualityCaption), controls.quality);
    controls.advanced
        = named(new QPushButton(tr("Advanced"), this), "btnAdvanced" + stream, tr(texts.advanced));
}

// Four columns: the captions of the first rows, the lists and fields that take the width, the
// quality lists (and the extension's caption), and the buttons (and the extension list). Each
// stream has its marks in a row, then the captions of its lists, then the lists and its
// Advanced button.
void ConversionSettingsPanel::arrangeControls(const FieldCaptions& captions)
{
    // The group's width at the usual font; larger texts widen it.
    constexpr int usualContentsWidth = 498;
    auto* grid = new QGridLayout(this);
    // Rows a little closer than the style's gap, so that the check box for keeping every
    // stream fits in the window's first size at the usual font.
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(1, 1);
    grid->addWidget(captions.format, 0, 0);
    grid->addWidget(format_, 0, 1);
    grid->addWidget(captions.extension, 0, 2);
    grid->addWidget(extension_, 0, 3);
    grid->addWidget(captions.targetFolder, 1, 0);
    grid->addWidget(targetFolder_, 1, 1, 1, 2);
    grid->addWidget(browseButton_, 1, 3);
    int row = 2;
    for (const StreamControls* stream : {&video_, &audio_}) {
        auto* marks = new QHBoxLayout;
        marks->addWidget(stream->output);
        marks->addWidget(stream->copy, 1);
        grid->addLayout(marks, row++, 0, 1, 4);
        grid->addWidget(stream->codecLabel, row, 0, 1, 2);
        grid->addWidget(stream->qualityLabel, row++, 2);
        grid->addWidget(stream->codec, row, 0, 1, 2);
        grid->addWidget(stream->quality, row, 2);
        grid->addWidget(stream->advanced, row++, 3);
    }
    grid->addWidget(keepStreams_, row++, 0, 1, 4);
    grid->addItem(new QSpacerItem(usualContentsWidth, 0), row, 0, 1, 4);
    grid->setRowStretch(row, 1);
}

// A list's change handler runs for the user's choice only; a check box's rule runs whenever
// its mark changes. Every list is widened to its longest entry before it opens.
void ConversionSettingsPanel::connectHandlers()
{
    connect(format_, &QComboBox::activated, this, &ConversionSettingsPanel::formatChanged);
    connect(
        browseButton_, &QPushButton::clicked, this, &ConversionSettingsPanel::browseTargetFolder);
    connect(format_, &PresetComboBox::aboutToShowPopup, this, [this] { widenDropDown(*format_); });
    connect(extension_, &PresetComboBox::aboutToShowPopup, this,
        [this] { widenDropDown(*extension_); });
    connectStream(video_, [this] { return advancedVideo_; });
    connectStream(audio_, [this] { return advancedAudio_; });
}

void ConversionSettingsPanel::connectStream(
    StreamControls& stream, const std::function<QDialog*()>& advancedDialog)
{
    StreamControls* controls = &stream;
    connect(stream.codec, &QComboBox::activated, this,
        [this, controls] { refillQualities(*controls); });
    connect(stream.advanced, &QPushButton::clicked, this, [this, controls, advancedDialog] {
        chooseCustomQuality(advancedDialog(), controls->quality);
    });
    for (QCheckBox* mark : {stream.output, stream.copy})
        connect(mark, &QCheckBox::toggled, this, [this, controls] { applyStreamRule(*controls); });
    for (PresetComboBox* list : {stream.codec, stream.quality})
        connect(list, &PresetComboBox::aboutToShowPopup, this, [list] { widenDropDown(*list); });
}

void ConversionSettingsPanel::setAdvancedDialogs(
    AdvancedVideoDialog* video, AdvancedAudioDialog* audio)
{
    advancedVideo_ = video;
    advancedAudio_ = audio;
}

void ConversionSettingsPanel::loadCatalogue(const QString& path)
{
    catalogue_.clear();
    format_->clear();
    containers_ = containerTableBeside(path);
    if (!catalogue_.load(path))
        return;
    format_->addItems(formatNames(catalogue_));
    if (format_->count() > 0) {
        format_->setCurrentIndex(0);
        formatChanged();
    }
}

// A format offers a stream only when it has the stream's codec section; the lists of a
// missing section keep their entries.
void ConversionSettingsPanel::formatChanged()
{
    const CatalogueNode root = catalogue_.checkedRoot();
    if (root.isNull() || (root.childCount() > 0 && root.child(format_->currentIndex()).isNull()))
        return;
    const int format = format_->currentIndex();
    for (StreamControls* stream : {&video_, &audio_}) {
        const bool offered = hasStreamSection(catalogue_, format, stream->section);
        if (offered) {
            refill(stream->codec, codecNames(catalogue_, format, stream->section));
            refillQualities(*stream);
        }
        stream->output->setChecked(offered);
        stream->output->setEnabled(offered);
    }
    if (hasExtensionSection(catalogue_, format))
        refill(extension_, extensionNames(catalogue_, format));
}

// Refills a stream's quality list from the chosen codec; a codec the catalogue lacks leaves the
// list as it is, and a list left empty offers the Custom entry alone.
void ConversionSettingsPanel::refillQualities(StreamControls& stream)
{
    const int format = format_->currentIndex();
    const int codec = stream.codec->currentIndex();
    if (hasCodec(catalogue_, format, stream.section, codec)) {
        stream.quality->clear();
        stream.quality->addItems(qualityNames(catalogue_, format, stream.section, codec));
    }
    if (stream.quality->count() == 0)
        stream.quality->addItem(customQualityEntry);
    stream.quality->setCurrentIndex(0);
}

// The rule never changes a mark: it only enables what the two marks allow.
void ConversionSettingsPanel::applyStreamRule(const StreamControls& stream)
{
    stream.copy->setEnabled(stream.output->isChecked());
    const bool codecChoice = stream.output->isChecked() && !stream.copy->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(stream.codecLabel),
             static_cast<QWidget*>(stream.qualityLabel), static_cast<QWidget*>(stream.codec),
             static_cast<QWidget*>(stream.quality), static_cast<QWidget*>(stream.advanced)})
        control->setEnabled(codecChoice);
}

// Shows the stream's advanced dialog; OK makes the quality list hold the Custom entry
// (appended when missing) and selects it.
void ConversionSettingsPanel::chooseCustomQuality(QDialog* advancedDialog, PresetComboBox* quality)
{
    if (!advancedDialog || advancedDialog->exec() != QDialog::Accepted)
        return;
    int custom = quality->findText(customQualityEntry, Qt::MatchFixedString);
    if (custom < 0) {
        quality->addItem(customQualityEntry);
        custom = quality->count() - 1;
    }
    quality->setCurrentIndex(custom);
}

void ConversionSettingsPanel::browseTargetFolder()
{
    const QString current = targetFolder_->text();
    const QString start = QFileInfo(current).isDir() ? current : QString();
    if (const std::optional<QString> folder
        = dialogs_.chooseFolder(window(), tr("Choose target folder..."), start))
        targetFolder_->setText(*folder);
}

void ConversionSettingsPanel::restoreSettings(SettingsKey& key)
{
    using namespace SettingsKeys;
    targetFolder_->setText(key.readString(targetDir).value_or(defaultTargetFolder()));

    // A changed mark runs the stream's rule.
    const std::pair<const QString&, QCheckBox*> marks[]
        = {{outputVideo, video_.output}, {outputAudio, audio_.output}, {copyVideo, video_.copy},
            {copyAudio, audio_.copy}, {keepStreams, keepStreams_}};
    for (const auto& [name, box] : marks) {
        if (const std::optional<bool> checked = key.readBool(name))
            box->setChecked(*checked);
    }
    if (const std::optional<int> format
        = storedPosition(key, format_, outputFormatName, outputFormatIndex)) {
        format_->setCurrentIndex(*format);
        formatChanged();
    }
    if (const std::optional<QString> extension = key.readString(outputExtensionName)) {
        if (const int position = extension_->findText(*extension); position >= 0)
            extension_->setCurrentIndex(position);
    }
    const std::tuple<const QString&, const QString&, StreamControls*> codecs[]
        = {{videoCodecName, videoCodecIndex, &video_}, {audioCodecName, audioCodecIndex, &audio_}};
    for (const auto& [name, position, stream] : codecs) {
        if (const std::optional<int> codec = storedPosition(key, stream->codec, name, position)) {
            stream->codec->setCurrentIndex(*codec);
            refillQualities(*stream);
        }
    }
    const std::tuple<const QString&, const QString&, StreamControls*> qualities[]
        = {{videoQualityName, videoQualityIndex, &video_},
            {audioQualityName, audioQualityIndex, &audio_}};
    for (const auto& [name, position, stream] : qualities) {
        if (const std::optional<int> quality = storedPosition(key, stream->quality, name, position))
            restoreQualityPosition(stream->quality, *quality);
    }
}

void ConversionSettingsPanel::saveSettings(SettingsKey& key) const
{
    using namespace SettingsKeys;
    key.writeString(targetDir, targetFolder_->text());
    key.writeBool(outputAudio, audio_.output->isChecked());
    key.writeBool(outputVideo, video_.output->isChecked());
    key.writeBool(copyAudio, audio_.copy->isChecked());
    key.writeBool(copyVideo, video_.copy->isChecked());
    key.writeBool(keepStreams, keepStreams_->isChecked());
    key.writeInteger(outputFormatIndex, format_->currentIndex());
    key.writeInteger(videoCodecIndex, video_.codec->currentIndex());
    key.writeInteger(audioCodecIndex, audio_.codec->currentIndex());
    key.writeInteger(videoQualityIndex, video_.quality->currentIndex());
    key.writeInteger(audioQualityIndex, audio_.quality->currentIndex());
    key.writeString(outputFormatName, format_->currentText());
    key.writeString(outputExtensionName, extension_->currentText());
    key.writeString(videoCodecName, video_.codec->currentText());
    key.writeString(audioCodecName, audio_.codec->currentText());
    key.writeString(videoQualityName, video_.quality->currentText());
    key.writeString(audioQualityName, audio_.quality->currentText());
}

EncoderSettings ConversionSettingsPanel::encoderSettings() const
{
    EncoderSettings settings;
    settings.formatIndex = format_->currentIndex();
    for (auto [controls, choice] :
        {std::pair{&video_, &settings.video}, std::pair{&audio_, &settings.audio}}) {
        *choice = {controls->output->isChecked(), controls->copy->isChecked(),
            controls->codec->currentIndex(), comboChoice(*controls->quality)};
    }
    if (advancedVideo_)
        settings.customVideo = advancedVideo_->customValues();
    if (advancedAudio_)
        settings.customAudio = advancedAudio_->customValues();
    return settings;
}

QString ConversionSettingsPanel::encoderArguments() const
{
    return buildEncoderArguments(catalogue_, encoderSettings());
}

std::optional<StreamKeeping> ConversionSettingsPanel::streamKeeping() const
{
    return ::streamKeeping(keepStreams_->isChecked(), containers_, catalogue_, encoderSettings());
}

QString ConversionSettingsPanel::targetFolderText() const
{
    return targetFolder_->text();
}

QString ConversionSettingsPanel::extension() const
{
    return extension_->currentText();
}
