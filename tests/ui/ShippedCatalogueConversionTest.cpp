// Every entry of the catalogue we ship converts a short clip with the real encoder.
#include "support/Controls.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"

#include "ui/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Reads the program's own presets.xml so that each top-level format becomes one parameter index.
int shippedFormatCount()
{
    PresetCatalogue catalogue;
    catalogue.load(QStringLiteral(PELLORA_PROGRAM_DIR "/presets.xml"));
    return catalogue.checkedRoot().childCount();
}

class ShippedFormat : public ::testing::TestWithParam<int> {
protected:
    // Activating the format runs its handler, so the lists are filled before convertEachChoice
    // reads them. The dialog values differ from the defaults, so each Custom run exercises options
    // that are not the defaults.
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::makeVideo(source, 0.6));
        activate(controls().cbFormat, GetParam());
        controls().edTarget->setText(targets.path());
        // Custom values other than the dialogs' defaults.
        control<SpinEdit>(harness.advancedVideo(), "edBitrate").setValue(900);
        control<QComboBox>(harness.advancedVideo(), "cbFrameRate").setCurrentIndex(3); // 25
        control<QComboBox>(harness.advancedVideo(), "cbFrameSize").setCurrentIndex(6); // 320x240
        control<QComboBox>(harness.advancedVideo(), "cbAspect").setCurrentIndex(1);    // 4:3
        control<SpinEdit>(harness.advancedAudio(), "edBitrate").setValue(96);
        control<QComboBox>(harness.advancedAudio(), "cbSampFreq")
            .setCurrentIndex(0); // as the source
        control<QComboBox>(harness.advancedAudio(), "cbChannelsNum").setCurrentIndex(1); // 1
    }

    MainWindow& window() { return harness.window(); }

    MainWindowControls controls() { return MainWindowControls(window()); }

    // Converts the clip with the panel as it stands and checks the outcome.
    void convert(const QString& choice)
    {
        SCOPED_TRACE(choice.toStdString());
        // Cleared first because each conversion must raise exactly one message, the success box.
        harness.dialogs.messages.clear();
        runs::addFiles(harness, {source});
        // The list must hold only this clip before the run and be empty after it, so no earlier
        // conversion leaves anything behind.
        ASSERT_EQ(runs::listedFiles(window()), QStringList({source}));
        ASSERT_TRUE(runs::startAndWait(window()));
        ASSERT_EQ(harness.dialogs.messages.size(), 1);
        EXPECT_EQ(harness.dialogs.messages[0].caption, "Congratulations!!!")
            << harness.dialogs.messages[0].text.toStdString()
            << "\noptions:" << controls().settings->encoderArguments().toStdString();
        EXPECT_TRUE(runs::listedFiles(window()).isEmpty());
        QStringList expected;
        if (controls().cbVideo->isChecked())
            expected << "video";
        if (controls().cbAudio->isChecked())
            expected << "audio";
        // The output takes the clip's base name and the current extension. Removing it keeps the
        // next conversion from finding an existing file.
        const QString target = targets.filePath("clip." + controls().cbExt->currentText());
        EXPECT_EQ(runs::streamKinds(target), expected);
        QFile::remove(target);
    }

    // Every quality entry of every codec of one stream, and the Custom entry.
    void convertEachChoice(const QCheckBox* output, QComboBox* codecs, QComboBox* qualities)
    {
        if (!output->isChecked())
            return; // the format has no such section
        for (int codec = 0; codec < codecs->count(); ++codec) {
            activate(codecs, codec);
            // A list starting with Custom means the codec has no presets, so only the Custom run
            // happens. With three presets, indexes 0 to 2 run first, then Custom is appended at 3
            // and run.
            const int presets = qualities->findText("Custom") == 0 ? 0 : qualities->count();
            for (int quality = 0; quality < presets; ++quality) {
                qualities->setCurrentIndex(quality);
                convert(controls().cbFormat->currentText() + " / " + codecs->currentText() + " / "
                    + qualities->currentText());
            }
            if (presets > 0)
                qualities->addItem("Custom");
            qualities->setCurrentIndex(qualities->count() - 1);
            convert(
                controls().cbFormat->currentText() + " / " + codecs->currentText() + " / Custom");
        }
        // Back to the first codec for the other stream's turn.
        activate(codecs, 0);
    }

    MainWindowHarness harness;
    QTemporaryDir sources;
    QTemporaryDir targets;
    const QString source = sources.filePath("clip.mov");
};

TEST_P(ShippedFormat, EveryCodecAndQualityConverts)
{
    convertEachChoice(controls().cbVideo, controls().cbVideoCodec, controls().cbVideoQuality);
    convertEachChoice(controls().cbAudio, controls().cbAudioCodec, controls().cbAudioQuality);
    // The log is written into the target folder; both headers show the encoder read the input and
    // wrote an output.
    const QString log = runs::logText(targets.filePath("PelloraMediaConverter.log"));
    EXPECT_TRUE(log.contains("Input #0"));
    EXPECT_TRUE(log.contains("Output #0"));
}

// Range is half-open, so formats 0 through count minus one each run once.
INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedFormat, ::testing::Range(0, shippedFormatCount()));

} // namespace
