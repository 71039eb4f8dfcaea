// The panel's buttons: "Advanced" for each stream (the Custom quality entry and the values
// the command line takes from the dialogs), "Browse" for the target folder, and the
// widening of the combo boxes' lists.
#include "support/ComboEntries.h"
#include "support/Controls.h"
#include "support/MainWindowHarness.h"

#include "ui/SpinEdit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Format 1's first codecs have no quality presets.
const QByteArray catalogue = R"(<presets>
  <avi name="AVI" tag="avi">
    <exts><e name="avi"/></exts>
    <videocodecs>
      <c name="MPEG-4" tag="mpeg4"><q name="Good" command="-qscale 2"/><q name="Small" command="-qscale 9"/></c>
    </videocodecs>
    <audiocodecs>
      <c name="MP3" tag="libmp3lame"><q name="Good" command="-aq 2"/><q name="Small" command="-aq 8"/></c>
    </audiocodecs>
  </avi>
  <raw name="Raw" tag="rawvideo">
    <videocodecs><c name="Plain" tag="rawvideo"/></videocodecs>
    <audiocodecs><c name="PCM" tag="pcm_s16le"/></audiocodecs>
  </raw>
</presets>)";

// One stream's Advanced button, its quality list and its dialog.
struct Stream {
    // Used as the suffix of each test instance's name.
    const char* name;
    const char* button; // object names in the main window
    const char* quality;
    // Returns this stream's dialog, owned by the harness.
    std::function<AdvancedOptionsDialog&(MainWindowHarness&)> dialog;
    // Changes every value of the dialog; `bitrate` in kbit/s.
    std::function<void(MainWindowHarness&, int bitrate)> changeValues;
    // The option text the changed values give, for `bitrate`.
    std::function<QString(int bitrate)> customOptions;
    // Two values, so that a second change can be told apart from the first in the command line.
    int bitrates[2]; // two bit rates within the dialog's range
};

const Stream videoStream{"Video", "btnAdvancedVideo", "cbVideoQuality",
    [](MainWindowHarness& h) -> AdvancedOptionsDialog& { return h.advancedVideo(); },
    [](MainWindowHarness& h, int bitrate) {
        // These list indexes must stay in step with the -r, -s and -aspect values written out in
        // customOptions below.
        control<QComboBox>(h.advancedVideo(), "cbFrameSize").setCurrentIndex(20);
        control<QComboBox>(h.advancedVideo(), "cbFrameRate").setCurrentIndex(3);
        control<QComboBox>(h.advancedVideo(), "cbAspect").setCurrentIndex(2);
        control<SpinEdit>(h.advancedVideo(), "edBitrate").setValue(bitrate);
    },
    [](int bitrate) {
        // The dialog takes kbit/s and the command line bit/s, so a bit rate of 1500 becomes -b
        // 1500000.
        return QStringLiteral("-vcodec mpeg4 -b %1 -r 25 -s 852x480 -aspect 16:9 ")
            .arg(bitrate * 1000);
    },
    {1500, 2000}};

const Stream audioStream{"Audio", "btnAdvancedAudio", "cbAudioQuality",
    [](MainWindowHarness& h) -> AdvancedOptionsDialog& { return h.advancedAudio(); },
    [](MainWindowHarness& h, int bitrate) {
        // These two indexes must stay in step with the -ar and -ac values in customOptions below.
        control<QComboBox>(h.advancedAudio(), "cbSampFreq").setCurrentIndex(5);
        control<QComboBox>(h.advancedAudio(), "cbChannelsNum").setCurrentIndex(1);
        control<SpinEdit>(h.advancedAudio(), "edBitrate").setValue(bitrate);
    },
    [](int bitrate) {
        // A bit rate of 128 becomes -ab 128000.
        return QStringLiteral("-acodec libmp3lame -ab %1 -ar 48000 -ac 1 ").arg(bitrate * 1000);
    },
    {128, 256}};

// Members are initialised in declaration order, so stream and harness exist before w reads the
// harness's window.
class AdvancedButtonsStream : public ::testing::TestWithParam<const Stream*> {
protected:
    const Stream& stream = *GetParam();
    // Built over the catalogue above, whose first format gives both streams the presets Good and
    // Small.
    MainWindowHarness harness{catalogue};
    MainWindowControls w{harness.window()};
    QComboBox* quality() { return &control<QComboBox>(w.window, stream.quality); }

    // Clicks the stream's Advanced button; while the dialog is shown, `whileShown` runs and
    // then OK or Cancel is clicked.
    void openAdvanced(bool ok, const std::function<void()>& whileShown = {})
    {
        AdvancedOptionsDialog& dialog = stream.dialog(harness);
        // The zero-delay timer runs once the event loop is entered, and the test expects that to
        // happen while the dialog is shown after the click. The dialog is the timer's context
        // object.
        QTimer::singleShot(0, &dialog, [&dialog, ok, whileShown] {
            // ASSERT_TRUE inside the lambda only leaves the lambda: a hidden dialog fails the
            // test, but whileShown and the button click are then skipped.
            ASSERT_TRUE(dialog.isVisible());
            if (whileShown)
                whileShown();
            control<QPushButton>(dialog, ok ? "btnOk" : "btnCancel").click();
        });
        control<QPushButton>(w.window, stream.button).click();
        EXPECT_FALSE(dialog.isVisible());
    }
};

TEST_P(AdvancedButtonsStream, OkSelectsCustomAndAddsItOnce)
{
    // OK appends Custom after the presets and selects it.
    openAdvanced(true);
    EXPECT_EQ(entries(quality()), QStringList({"Good", "Small", "Custom"}));
    EXPECT_EQ(quality()->currentIndex(), 2);

    // Picking a preset keeps the Custom entry; OK selects the same entry again.
    quality()->setCurrentIndex(0);
    // Custom is already present from the first OK, so this OK must not append it a second time.
    openAdvanced(true);
    EXPECT_EQ(entries(quality()), QStringList({"Good", "Small", "Custom"}));
    EXPECT_EQ(quality()->currentIndex(), 2);
}

TEST_P(AdvancedButtonsStream, CancelKeepsTheSelectionAndTheChangedValuesWhichTheCommandLineUses)
{
    const int first = stream.bitrates[0];
    const int second = stream.bitrates[1];
    quality()->setCurrentIndex(1);
    // The values are changed and then cancelled while the preset Small (index 1) is selected.
    openAdvanced(false, [this, first] { stream.changeValues(harness, first); });
    EXPECT_EQ(entries(quality()), QStringList({"Good", "Small"}));
    EXPECT_EQ(quality()->currentIndex(), 1);
    // With a preset selected, the encoder arguments must not carry the custom values.
    EXPECT_FALSE(w.settings->encoderArguments().contains(stream.customOptions(first)))
        << "a preset is selected";

    // OK alone, with no further change, selects Custom, and the values changed before the earlier
    // Cancel now appear.
    openAdvanced(true);
    EXPECT_TRUE(w.settings->encoderArguments().contains(stream.customOptions(first)))
        << w.settings->encoderArguments().toStdString();

    // With Custom selected, values changed before Cancel count for the next command line.
    openAdvanced(false, [this, second] { stream.changeValues(harness, second); });
    EXPECT_EQ(quality()->currentText(), "Custom");
    EXPECT_TRUE(w.settings->encoderArguments().contains(stream.customOptions(second)))
        << w.settings->encoderArguments().toStdString();
}

TEST_P(AdvancedButtonsStream, AFormatChangeDropsCustomUnlessTheFirstCodecHasNoPresets)
{
    const struct {
        int format;
        QStringList entries;
        QStringList entriesAfterOk;
    } cases[] = {{0, {"Good", "Small"}, {"Good", "Small", "Custom"}}, {1, {"Custom"}, {"Custom"}}};
    for (const auto& c : cases) {
        // Format 0 is reactivated first, so that each case starts from the same list before OK
        // adds Custom.
        w.cbFormat->setCurrentIndex(0);
        activate(w.cbFormat);
        openAdvanced(true);
        w.cbFormat->setCurrentIndex(c.format);
        activate(w.cbFormat);
        EXPECT_EQ(entries(quality()), c.entries) << "format " << c.format;
        // After the format change the first entry is selected, whether that is a preset or the
        // lone Custom.
        EXPECT_EQ(quality()->currentIndex(), 0);
        openAdvanced(true);
        EXPECT_EQ(entries(quality()), c.entriesAfterOk);
        EXPECT_EQ(quality()->currentText(), "Custom");
    }
}

// Instances are named from Stream::name, so the tests are reported with Video and Audio suffixes.
INSTANTIATE_TEST_SUITE_P(Streams, AdvancedButtonsStream,
    ::testing::Values(&videoStream, &audioStream),
    [](const auto& info) { return std::string(info.param->name); });

TEST(AdvancedButtons, BrowseStartsInAnExistingFolderOnlyAndWritesOnlyAChosenFolder)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("clip.avi");
    // An empty file, so that the third case names a path that exists but is not a folder.
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        QString target;
        QString start;
    } cases[] = {
        {folder.path(), folder.path()},
        {folder.filePath("missing"), {}},
        {file, {}},
        {{}, {}},
    };
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    for (const auto& c : cases) {
        w.edTarget->setText(c.target);
        // Every case expects a value other than this one, which shows that the folder dialog was
        // asked each time.
        harness.dialogs.lastFolderStart = "not asked";
        // With no folder to return, the dialog answers as if cancelled.
        harness.dialogs.folderToChoose = std::nullopt;
        w.btnTargetBrowse->click();
        EXPECT_EQ(harness.dialogs.lastFolderStart, c.start) << c.target.toStdString();
        EXPECT_EQ(w.edTarget->text(), c.target) << "cancelling leaves the field";
    }
    // A chosen path is written to the field unchanged, blank included.
    harness.dialogs.folderToChoose = QStringLiteral("/srv/media/out put");
    w.btnTargetBrowse->click();
    EXPECT_EQ(w.edTarget->text(), "/srv/media/out put");
}

TEST(AdvancedButtons, DropDownWidensAPanelListForLongEntries)
{
    MainWindowHarness harness(catalogue);
    MainWindowControls w(harness.window());
    const QString longEntry = QStringLiteral("A very long quality preset name that needs room");

    w.cbVideoQuality->addItem(longEntry);
    // Precondition: the entry is wider than the closed combo box, or the check below would prove
    // nothing.
    ASSERT_LT(
        w.cbVideoQuality->width(), w.cbVideoQuality->fontMetrics().horizontalAdvance(longEntry));
    w.cbVideoQuality->showPopup();
    // The open list must be wider than the long entry's text, so the entry is not cut off.
    EXPECT_GT(w.cbVideoQuality->view()->width(),
        w.cbVideoQuality->fontMetrics().horizontalAdvance(longEntry));
    w.cbVideoQuality->hidePopup();
}

} // namespace
