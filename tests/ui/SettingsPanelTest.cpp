/*
 * Drives the main window's settings panel through a small preset catalogue held in memory.
 * Activating a format refills the extension, codec and quality lists from that format's sections,
 * and switches each stream's output mark by whether its section exists. Activating a codec refills
 * its quality list, and a codec with no qualities gets a lone Custom entry. A parameterised table
 * checks how the output and copy marks decide which controls are enabled. setCurrentIndex runs no
 * handler, so the tests use activate to reach the handlers.
 */
#include "support/ComboEntries.h"
#include "support/MainWindowHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Formats by position: 0 has two extensions, two video codecs (only V1 has qualities, three of
// them) and one audio codec with one quality; 1 has no sections; 2 has an empty exts section and
// an audio codec without qualities.
const QByteArray catalogue = R"(<presets>
  <full name="Full" tag="full">
    <exts><e name="mkv"/><e name="mk2"/></exts>
    <videocodecs>
      <c name="V1" tag="v1"><q name="VQ1"/><q name="VQ2"/><q name="VQ3"/></c>
      <c name="V2" tag="v2"/>
    </videocodecs>
    <audiocodecs>
      <c name="A1" tag="a1"><q name="AQ1"/></c>
    </audiocodecs>
  </full>
  <bare name="Nothing" tag="bare"/>
  <audio name="AudioOnly" tag="ao">
    <exts/>
    <audiocodecs><c name="A9"/></audiocodecs>
  </audio>
</presets>)";

// Uses activate because setting the index by program runs no change handler, as
// ChoosingByProgramRunsNoChangeHandler shows.
void chooseFormat(MainWindowControls& w, int index)
{
    activate(w.cbFormat, index);
}

TEST(SettingsPanel, FormatChangeFillsListsAndSwitchesStreams)
{
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    EXPECT_EQ(entries(w.cbExt), QStringList({"mkv", "mk2"}));
    EXPECT_EQ(w.cbExt->currentText(), "mkv");
    EXPECT_EQ(entries(w.cbVideoCodec), QStringList({"V1", "V2"}));
    EXPECT_EQ(entries(w.cbVideoQuality), QStringList({"VQ1", "VQ2", "VQ3"}));
    EXPECT_EQ(w.cbVideoQuality->currentIndex(), 0);
    EXPECT_EQ(entries(w.cbAudioQuality), QStringList({"AQ1"}));

    // A format with none of the sections clears and disables both streams and keeps cbExt.
    chooseFormat(w, 1);
    EXPECT_FALSE(w.cbVideo->isChecked());
    EXPECT_FALSE(w.cbVideo->isEnabled());
    EXPECT_FALSE(w.cbAudio->isChecked());
    EXPECT_FALSE(w.cbAudio->isEnabled());
    for (QWidget* control :
        {static_cast<QWidget*>(w.cbVideoCodec), static_cast<QWidget*>(w.cbVideoQuality),
            static_cast<QWidget*>(w.btnAdvancedVideo), static_cast<QWidget*>(w.cbAudioCodec),
            static_cast<QWidget*>(w.btnAdvancedAudio), static_cast<QWidget*>(w.cbVideoCopy)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(entries(w.cbExt), QStringList({"mkv", "mk2"}));
    EXPECT_EQ(entries(w.cbVideoCodec), QStringList({"V1", "V2"})) << "lists keep their entries";

    // An empty exts section empties cbExt; a codec without qualities offers only Custom.
    chooseFormat(w, 2);
    EXPECT_EQ(w.cbExt->count(), 0);
    EXPECT_EQ(w.cbExt->currentText(), "");
    EXPECT_TRUE(w.cbAudio->isChecked());
    EXPECT_TRUE(w.cbAudio->isEnabled());
    EXPECT_EQ(entries(w.cbAudioQuality), QStringList({"Custom"}));
    EXPECT_EQ(w.cbAudioQuality->currentIndex(), 0);

    // Going back switches the streams on again.
    w.cbVideo->setChecked(false);
    // Format 0 has both sections, so its handler checks cbVideo again even though it was just
    // cleared, and enables the codec controls again.
    chooseFormat(w, 0);
    EXPECT_TRUE(w.cbVideo->isChecked());
    EXPECT_TRUE(w.cbVideoCodec->isEnabled());
}

TEST(SettingsPanel, CodecChangeRefillsQualitiesAndDropsCustom)
{
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    // This hand-added Custom must be gone after the refill: V2 has no qualities, so the list ends
    // with exactly one Custom, not two.
    w.cbVideoQuality->addItem("Custom");
    w.cbVideoCodec->setCurrentIndex(1);
    activate(w.cbVideoCodec);
    EXPECT_EQ(entries(w.cbVideoQuality), QStringList({"Custom"}))
        << "an empty quality list gets the Custom entry alone";
    w.cbVideoCodec->setCurrentIndex(0);
    activate(w.cbVideoCodec);
    EXPECT_EQ(entries(w.cbVideoQuality), QStringList({"VQ1", "VQ2", "VQ3"}));
    // A codec position outside the section leaves the list as it was.
    w.cbVideoQuality->setCurrentIndex(2);
    // With codec position -1 the entries stay, but the selection moves from 2 back to 0, so the
    // handler still resets the quality choice.
    w.cbVideoCodec->setCurrentIndex(-1);
    activate(w.cbVideoCodec);
    EXPECT_EQ(entries(w.cbVideoQuality), QStringList({"VQ1", "VQ2", "VQ3"}));
    EXPECT_EQ(w.cbVideoQuality->currentIndex(), 0);
}

// One row of the enabling rule: the two marks that are set, and what the copy box and the codec
// controls must then show, for video and for audio alike.
struct StreamRuleCase {
    bool output;
    bool copy;
    bool copyEnabled;
    bool codecControlsEnabled;
};

// Names a case in gtest output by its two input marks only; the expected results follow from them.
void PrintTo(const StreamRuleCase& rule, std::ostream* out)
{
    *out << (rule.output ? "output" : "no output") << (rule.copy ? ", copy" : ", no copy");
}

class StreamRule : public ::testing::TestWithParam<StreamRuleCase> { };

TEST_P(StreamRule, EnablesWhatTheMarksAllowAndNeverChangesAMark)
{
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    const StreamRuleCase& rule = GetParam();
    struct Stream {
        QCheckBox* output;
        QCheckBox* copy;
        QList<QWidget*> codecControls;
    };
    const Stream streams[] = {{w.cbVideo, w.cbVideoCopy,
                                  {w.lblVideoCodec, w.cbVideoCodec, w.lblVideoQuality,
                                      w.cbVideoQuality, w.btnAdvancedVideo}},
        {w.cbAudio, w.cbAudioCopy,
            {w.lblAudioCodec, w.cbAudioCodec, w.lblAudioQuality, w.cbAudioQuality,
                w.btnAdvancedAudio}}};
    for (const Stream& stream : streams) {
        // Marks are set by program, as the settings store does; each change runs the rule.
        stream.copy->setChecked(rule.copy);
        stream.output->setChecked(rule.output);
        // Checking the marks themselves proves the rule only enables and disables controls and
        // never changes a check state.
        EXPECT_EQ(stream.output->isChecked(), rule.output);
        EXPECT_EQ(stream.copy->isChecked(), rule.copy);
        EXPECT_EQ(stream.copy->isEnabled(), rule.copyEnabled);
        for (QWidget* control : stream.codecControls)
            EXPECT_EQ(control->isEnabled(), rule.codecControlsEnabled)
                << control->objectName().toStdString();
    }
}

// With output on, the copy box stays enabled and the codec controls are enabled only when copy is
// off. With output off, every control, copy box included, is disabled whatever copy holds.
INSTANTIATE_TEST_SUITE_P(Marks, StreamRule,
    ::testing::Values(StreamRuleCase{true, false, true, true},
        StreamRuleCase{true, true, true, false}, StreamRuleCase{false, false, false, false},
        StreamRuleCase{false, true, false, false}));

// Output goes off and back on while copy stays checked. Turning output on must not enable the
// codec controls that copy disables.
TEST(SettingsPanel, RecheckingOutputWithCopySetKeepsCodecControlsDisabled)
{
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    w.cbVideoCopy->setChecked(true);
    w.cbVideo->setChecked(false);
    w.cbVideo->setChecked(true);
    EXPECT_TRUE(w.cbVideoCopy->isEnabled());
    EXPECT_FALSE(w.cbVideoCodec->isEnabled());
    EXPECT_FALSE(w.btnAdvancedVideo->isEnabled());
}

TEST(SettingsPanel, ChoosingByProgramRunsNoChangeHandler)
{
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    w.cbFormat->setCurrentIndex(1); // by program: the lists stay as the first format left them
    // The lists would keep these entries either way. cbVideo staying checked is what shows no
    // handler ran, because format 1's handler clears it.
    EXPECT_EQ(entries(w.cbVideoCodec), QStringList({"V1", "V2"}));
    EXPECT_TRUE(w.cbVideo->isChecked());
}

} // namespace
