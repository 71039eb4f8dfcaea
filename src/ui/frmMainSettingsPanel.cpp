// The settings panel: format, codec and quality lists that drive one another, and the
// enabling rule of each stream's controls.
#include "ui/frmMain.h"

#include "presets/PresetChoices.h"
#include "platform/UserDialogs.h"
#include "ui/SettingsPanelRules.h"
#include "ui/AdvancedAudioDialog.h"
#include "ui/AdvancedVideoDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

void TfrmMain::cbFormatChange()
{
    // A null root leaves every list and mark as it was.
    const CatalogueNode root = presetDoc_.checkedRoot();
    if (root.isNull())
        return;
    bool videoFound = false;
    bool audioFound = false;
    // An empty catalogue skips the sections, so both stream marks end unchecked and disabled.
    if (root.childCount() > 0) {
        const CatalogueNode format = root.child(cbFormat->currentIndex());
        // A format position with no child returns before the marks are touched.
        if (format.isNull())
            return;
        // Each known section fills its list and selects the first entry; codec lists also refill
        // their quality lists, while unknown section names are ignored.
        format.forEachChild([&](const CatalogueNode& section) {
            const QString name = section.name();
            if (name == QLatin1String("videocodecs")) {
                FillComboFromNode(section, cbVideoCodec);
                cbVideoCodec->setCurrentIndex(0);
                cbVideoCodecChange();
                videoFound = true;
            } else if (name == QLatin1String("audiocodecs")) {
                FillComboFromNode(section, cbAudioCodec);
                cbAudioCodec->setCurrentIndex(0);
                cbAudioCodecChange();
                audioFound = true;
            } else if (name == QLatin1String("exts")) {
                FillComboFromNode(section, cbExt);
                cbExt->setCurrentIndex(0);
            }
        });
    }
    // A stream whose section the format lacks is unchecked and disabled.
    cbVideo->setChecked(videoFound);
    cbVideo->setEnabled(videoFound);
    cbAudio->setChecked(audioFound);
    cbAudio->setEnabled(audioFound);
}

// Refills a stream's quality list from the chosen codec; a list left empty offers the
// Custom entry alone.
void TfrmMain::RefillQualities(const QString& sectionName, const QComboBox* codecs,
                               QComboBox* qualities)
{
    FillQualityCombo(cbFormat->currentIndex(), sectionName, qualities, codecs->currentIndex());
    // Only a list that ends up empty gets the Custom entry, so position 0 always exists for the
    // line below.
    if (qualities->count() == 0)
        qualities->addItem(customQualityEntry);
    qualities->setCurrentIndex(0);
}

void TfrmMain::cbVideoCodecChange()
{
    RefillQualities(QStringLiteral("videocodecs"), cbVideoCodec, cbVideoQuality);
}

void TfrmMain::cbAudioCodecChange()
{
    RefillQualities(QStringLiteral("audiocodecs"), cbAudioCodec, cbAudioQuality);
}

// The rule never changes a mark: it only enables what the two marks allow.
void TfrmMain::ApplyStreamRule(QCheckBox* output, QCheckBox* copy,
                               std::initializer_list<QWidget*> codecControls)
{
    // Copy can be changed only while the stream is output; the codec controls only while output is
    // marked and copy is not, e.g. output on and copy on enables copy but disables the codec
    // controls.
    copy->setEnabled(output->isChecked());
    const bool codecChoice = output->isChecked() && !copy->isChecked();
    for (QWidget* control : codecControls)
        control->setEnabled(codecChoice);
}

void TfrmMain::cbVideoClick()
{
    ApplyStreamRule(cbVideo, cbVideoCopy,
                    {lblVideoCodec, lblVideoQuality, cbVideoCodec, cbVideoQuality, btnAdvancedVideo});
}

void TfrmMain::cbAudioClick()
{
    ApplyStreamRule(cbAudio, cbAudioCopy,
                    {lblAudioCodec, lblAudioQuality, cbAudioCodec, cbAudioQuality, btnAdvancedAudio});
}

// Shows the stream's advanced dialog; OK makes the quality list hold the Custom entry
// (appended when missing) and selects it.
void TfrmMain::ChooseCustomQuality(QDialog* advancedDialog, QComboBox* quality)
{
    // A missing dialog or a cancel leaves the quality list untouched.
    if (!advancedDialog || advancedDialog->exec() != QDialog::Accepted)
        return;
    // Qt::MatchFixedString compares the whole text without regard to case.
    int custom = quality->findText(customQualityEntry, Qt::MatchFixedString);
    if (custom < 0) {
        quality->addItem(customQualityEntry);
        custom = quality->count() - 1;
    }
    quality->setCurrentIndex(custom);
}

void TfrmMain::btnAdvancedVideoClick()
{
    ChooseCustomQuality(frmAdvVideo_, cbVideoQuality);
}

void TfrmMain::btnAdvancedAudioClick()
{
    ChooseCustomQuality(frmAdvAudio_, cbAudioQuality);
}

void TfrmMain::cbDropDown(QComboBox* sender)
{
    // Only the panel's own lists are widened; any other sender is ignored.
    const QComboBox* panelLists[] = {cbFormat, cbExt, cbVideoCodec, cbVideoQuality, cbAudioCodec,
                                     cbAudioQuality};
    if (std::find(std::begin(panelLists), std::end(panelLists), sender) == std::end(panelLists))
        return;
    widenDropDown(*sender);
}

void TfrmMain::btnTargetBrowseClick()
{
    const QString current = edTarget->text();
    // The dialog starts in the current folder only when the text names an existing directory; a
    // cancelled dialog leaves the text as it was.
    const QString start = QFileInfo(current).isDir() ? current : QString();
    if (const std::optional<QString> folder =
            dialogs().chooseFolder(this, QStringLiteral("Choose target folder..."), start))
        edTarget->setText(*folder);
}
