// The advanced video and audio dialogs: their controls, keys and results, and their values
// kept in the settings file from one start to the next.
#include "SettingsFileFixture.h"

#include "platform/SettingsKeys.h"
#include "support/ComboEntries.h"
#include "support/Controls.h"
#include "support/RecordingDialogs.h"
#include "support/WidgetInput.h"
#include "ui/AdvancedAudioDialog.h"
#include "ui/AdvancedVideoDialog.h"
#include "ui/RightAlignedComboBox.h"
#include "ui/SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// One control the dialog must have. It is found by its object name in `name` and checked against
// `text` when it is a label or a button.
struct ControlCase {
    const char* name;
    const char* text; // label or button caption; empty for fields
    // Where the control sat when the dialog's places were fixed pixels: the layout keeps the
    // order of these places, left to right and top to bottom, at any font and language.
    QRect place;
};

// `startIndex` is the position a new dialog shows when nothing is stored. It is also the integer
// written under `valueName` when the dialog saves untouched values.
struct ComboCase {
    const char* name;
    const char* valueName; // in the settings file
    QStringList entries;
    int startIndex;
};

// `tabOrder` begins and ends with btnOk: focus starts on OK, and the final Tab must wrap back to
// it. `create` builds the dialog on the fixture's store, so two calls share one settings file.
struct DialogCase {
    const char* caption;
    QList<ControlCase> controls;
    QList<ComboCase> comboBoxes;
    int bitrateMinimum, bitrateMaximum, bitrateStep, bitrateStart;
    QStringList tabOrder;
    QString keyPath;
    std::function<std::unique_ptr<AdvancedOptionsDialog>(SettingsStore&, UserDialogs&)> create;
};

// Stored list values are positions in these lists. For example, FrameSize 3 means "352x288".
// frameSizes has 23 entries, so 22 is its last valid index.
const QStringList frameSizes = {"Original", "128x96", "176x144", "352x288", "704x576", "160x120",
    "320x240", "640x480", "800x600", "1024x768", "1600x1200", "2048x1536", "1280x1024", "2560x2048",
    "5120x4096", "852x480", "1366x768", "1600x1024", "320x200", "640x350", "852x480", "1280x720",
    "1920x1080"};
const QStringList aspectRatios = {"Original", "4:3", "16:9"};
const QStringList frameRates = {"Default", "15", "24", "25", "30"};
const QStringList sampleRates = {"Original", "8000", "16000", "22050", "44100", "48000", "96000"};
const QStringList channelCounts = {"Original", "1", "2", "4", "6"};

// Video: every list starts at index 0. The bit rate ranges over 10..30000 in steps of 50 and
// starts at 200.
const DialogCase videoDialog{"Advanced Video Options",
    {{"lblFrameSize", "Frame Size:", {22, 16, 70, 16}}, {"cbFrameSize", "", {98, 13, 101, 24}},
        {"lblAspect", "Aspect Ratio:", {221, 16, 76, 16}}, {"cbAspect", "", {315, 13, 89, 24}},
        {"sLabel1", "Bit Rate (kbit/s):", {22, 56, 94, 16}}, {"edBitrate", "", {122, 53, 77, 24}},
        {"sLabel2", "Frame Rate (fps):", {221, 56, 103, 16}},
        {"cbFrameRate", "", {335, 53, 69, 24}}, {"btnOk", "OK", {221, 91, 85, 26}},
        {"btnCancel", "Cancel", {317, 91, 87, 26}}},
    {{"cbFrameSize", "FrameSize", frameSizes, 0}, {"cbAspect", "Aspect", aspectRatios, 0},
        {"cbFrameRate", "FrameRate", frameRates, 0}},
    10, 30000, 50, 200,
    {"btnOk", "cbFrameSize", "cbAspect", "edBitrate", "btnCancel", "cbFrameRate", "btnOk"},
    SettingsKeys::customVideoKey, [](SettingsStore& store, UserDialogs& dialogs) {
        return std::make_unique<AdvancedVideoDialog>(store, dialogs);
    }};

const DialogCase audioDialog{"Advanced Audio Options",
    {{"lblSampFreq", "Samp. Freq:", {22, 16, 72, 16}}, {"cbSampFreq", "", {98, 13, 101, 24}},
        {"lblChannelsNum", "Number of Channels:", {221, 16, 121, 16}},
        {"cbChannelsNum", "", {352, 13, 52, 24}},
        {"sLabel1", "Bit Rate (kbit/s):", {22, 56, 94, 16}}, {"edBitrate", "", {122, 55, 77, 21}},
        {"btnOk", "OK", {221, 52, 87, 26}}, {"btnCancel", "Cancel", {317, 52, 87, 26}}},
    {{"cbSampFreq", "SampFreq", sampleRates, 4},
        {"cbChannelsNum", "ChannelsNum", channelCounts, 2}},
    32, 320, 16, 64, {"btnOk", "cbSampFreq", "cbChannelsNum", "edBitrate", "btnCancel", "btnOk"},
    SettingsKeys::customAudioKey, [](SettingsStore& store, UserDialogs& dialogs) {
        return std::make_unique<AdvancedAudioDialog>(store, dialogs);
    }};

// Runs each test once per DialogCase. `dialogCase` is bound from GetParam when the fixture is
// constructed. `dialogs` records every message the dialogs raise.
class AdvancedDialogTest : public SettingsFileFixture,
                           public ::testing::WithParamInterface<const DialogCase*> {
protected:
    const DialogCase& dialogCase = *GetParam();
    RecordingDialogs dialogs;

    // Each call builds a new dialog on the same store, so a later dialog reads what an earlier one
    // saved.
    std::unique_ptr<AdvancedOptionsDialog> create() { return dialogCase.create(store, dialogs); }
};

// Two controls side by side in a row (their places share some height).
bool sameRow(const QRect& a, const QRect& b)
{
    // Edges are inclusive. lblFrameSize {22,16,70,16} spans y 16..31 and cbFrameSize
    // {98,13,101,24} spans 13..36, so they overlap and count as one row.
    return a.top() <= b.bottom() && b.top() <= a.bottom();
}

TEST_P(AdvancedDialogTest, HasItsControlsCaptionsAndArrangement)
{
    auto dialog = create();
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), dialogCase.caption);
    // As large as its controls need, and not resizable.
    EXPECT_EQ(dialog->size(), dialog->sizeHint());
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->size());
    EXPECT_EQ(dialog->maximumSize(), dialog->size());
    EXPECT_FALSE(
        dialog->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    for (const ControlCase& c : dialogCase.controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = &control(*dialog, c.name);
        // Every control, fields included, must expose a non-empty accessible name.
        EXPECT_FALSE(
            QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty());
        EXPECT_TRUE(dialog->rect().contains(widget->geometry()));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), c.text);
            // A caption shows its whole text before its field, in the field's row.
            EXPECT_GE(label->width(), label->sizeHint().width());
            ASSERT_TRUE(label->buddy());
            // The label's right edge lies strictly left of its field's x, and their vertical
            // centres differ by at most one pixel.
            EXPECT_LT(label->geometry().right(), label->buddy()->x());
            EXPECT_NEAR(label->geometry().center().y(), label->buddy()->geometry().center().y(), 1);
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), c.text);
            // A button at least as wide as its size hint shows its whole caption.
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
    }
    // Every pair keeps its order: left of, or above.
    for (const ControlCase& a : dialogCase.controls) {
        for (const ControlCase& b : dialogCase.controls) {
            const QRect placeA = control(*dialog, a.name).geometry();
            const QRect placeB = control(*dialog, b.name).geometry();
            // Horizontal order is checked only for pairs that shared a row in the old pixel
            // places. QRect::right() is left + width − 1, so lblFrameSize ends at 91 and
            // cbFrameSize starts at 98. The label must stay left of the field and in the same row.
            if (sameRow(a.place, b.place) && a.place.right() < b.place.left()) {
                EXPECT_LT(placeA.right(), placeB.left()) << a.name << " before " << b.name;
                EXPECT_TRUE(sameRow(placeA, placeB)) << a.name << " beside " << b.name;
            }
            // For example, lblFrameSize's old bottom is 31 and sLabel1's old top is 56, so the
            // label must still sit wholly above.
            if (a.place.bottom() < b.place.top())
                EXPECT_LT(placeA.bottom(), placeB.top()) << a.name << " above " << b.name;
        }
    }
    // OK must be the default button, so Enter in a field accepts the dialog.
    EXPECT_TRUE(control<QPushButton>(*dialog, "btnOk").isDefault());
}

TEST_P(AdvancedDialogTest, ListsAndBitRateHaveTheirEntriesRangesAndStartValues)
{
    auto dialog = create();
    for (const ComboCase& c : dialogCase.comboBoxes) {
        SCOPED_TRACE(c.name);
        const auto& comboBox = control<RightAlignedComboBox>(*dialog, c.name);
        EXPECT_EQ(entries(&comboBox), c.entries);
        EXPECT_EQ(comboBox.currentIndex(), c.startIndex);
        // The lists are fixed choices: no typed entries.
        EXPECT_FALSE(comboBox.isEditable());
    }
    const auto& bitrate = control<SpinEdit>(*dialog, "edBitrate");
    EXPECT_EQ(bitrate.minimum(), dialogCase.bitrateMinimum);
    EXPECT_EQ(bitrate.maximum(), dialogCase.bitrateMaximum);
    EXPECT_EQ(bitrate.singleStep(), dialogCase.bitrateStep);
    EXPECT_EQ(bitrate.value(), dialogCase.bitrateStart);
}

// The control that has the focus, named by its own object name (the spin field's inner
// editor counts as the field).
QString focusedControl()
{
    // In a SpinEdit the focus lands on its inner QLineEdit, so the parent's name is reported
    // instead and edBitrate appears in the tab order. Empty means no focus.
    QWidget* focused = QApplication::focusWidget();
    if (focused && qobject_cast<QLineEdit*>(focused)
        && qobject_cast<SpinEdit*>(focused->parentWidget()))
        focused = focused->parentWidget();
    return focused ? focused->objectName() : QString();
}

TEST_P(AdvancedDialogTest, OpensOnOkAndTabsThroughTheControlsInOrder)
{
    auto dialog = create();
    // Focus exists only once the dialog is shown and active. The first entry must then be btnOk.
    ASSERT_TRUE(WidgetInput::showActive(dialog.get()));
    QStringList visited{focusedControl()};
    // This makes size − 1 presses. Reaching btnOk again at the end proves that Tab wraps around.
    for (int i = 1; i < dialogCase.tabOrder.size(); ++i) {
        WidgetInput::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }
    EXPECT_EQ(visited, dialogCase.tabOrder);
}

TEST_P(AdvancedDialogTest, EnterConfirmsAndEscapeCancelsWithoutRevertingValues)
{
    // Each way of closing the dialog has its expected result. After every close, the values set
    // just before must still be in the widgets: cancelling does not revert them.
    enum Action { EnterInList, EnterInBitrate, EscapeInList, ClickOk, ClickCancel, CloseBox };
    const struct {
        Action action;
        int result;
    } cases[] = {
        {EnterInList, QDialog::Accepted},
        {EnterInBitrate, QDialog::Accepted},
        {EscapeInList, QDialog::Rejected},
        {ClickOk, QDialog::Accepted},
        {ClickCancel, QDialog::Rejected},
        {CloseBox, QDialog::Rejected},
    };
    auto dialog = create();
    auto* firstList = &control<QComboBox>(*dialog, dialogCase.comboBoxes[0].name);
    auto* bitrate = &control<SpinEdit>(*dialog, "edBitrate");

    // The values set are different in every round (1 to 6 above the minimum), so a value left over
    // from the previous round cannot pass the checks. Indexes up to 6 exist in both first lists.
    int changedIndex = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(WidgetInput::showActive(dialog.get()));
        // -1 matches no QDialog result, so a result left from the previous round cannot satisfy
        // the check.
        dialog->setResult(-1);
        firstList->setCurrentIndex(changedIndex);
        bitrate->setValue(dialogCase.bitrateMinimum + changedIndex);

        switch (c.action) {
        case EnterInList:
            firstList->setFocus();
            // Enter on a closed list must still accept the dialog, not just act on the list.
            WidgetInput::keyClick(firstList, Qt::Key_Return, "\r");
            break;
        case EnterInBitrate:
            bitrate->setFocus();
            // The key goes to the focus widget, the spin's inner editor, as keypad Enter.
            WidgetInput::keyClick(QApplication::focusWidget(), Qt::Key_Enter, "\r");
            break;
        case EscapeInList:
            firstList->setFocus();
            WidgetInput::keyClick(firstList, Qt::Key_Escape);
            break;
        case ClickOk:
            control<QPushButton>(*dialog, "btnOk").click();
            break;
        case ClickCancel:
            control<QPushButton>(*dialog, "btnCancel").click();
            break;
        case CloseBox:
            // A QDialog closed while visible is rejected, as with the window's close box.
            dialog->close();
            break;
        }
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_EQ(firstList->currentIndex(), changedIndex);
        EXPECT_EQ(bitrate->value(), dialogCase.bitrateMinimum + changedIndex);
        ++changedIndex;
    }
}

TEST_P(AdvancedDialogTest, AFreshStartShowsTheStartValuesAndWritesThemAllAtTheEnd)
{
    // Builds a dialog and destroys it at once. Destruction must write the bit rate and every list,
    // and nothing else. The -100 default makes a missing or non-integer member fail.
    create().reset();
    const QJsonObject key = keyInFile(dialogCase.keyPath);
    EXPECT_EQ(key.value("Bitrate").toInteger(-100), dialogCase.bitrateStart);
    for (const ComboCase& c : dialogCase.comboBoxes)
        EXPECT_EQ(key.value(c.valueName).toInteger(-100), c.startIndex) << c.valueName;
    EXPECT_EQ(key.size(), dialogCase.comboBoxes.size() + 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_P(AdvancedDialogTest, ValuesChangedBeforeCancelComeBackAfterARestart)
{
    {
        auto dialog = create();
        for (const ComboCase& c : dialogCase.comboBoxes)
            control<QComboBox>(*dialog, c.name).setCurrentIndex(c.entries.size() - 1);
        control<SpinEdit>(*dialog, "edBitrate").setValue(dialogCase.bitrateMaximum - 1);
        dialog->show();
        dialog->reject();
    }
    // A new dialog on the same store must show the values the first one saved.
    auto restarted = create();
    for (const ComboCase& c : dialogCase.comboBoxes)
        EXPECT_EQ(control<QComboBox>(*restarted, c.name).currentIndex(), c.entries.size() - 1);
    EXPECT_EQ(control<SpinEdit>(*restarted, "edBitrate").value(), dialogCase.bitrateMaximum - 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_P(AdvancedDialogTest, ADamagedSettingsFileIsReportedOnceAndTheStartValuesStay)
{
    // Truncated JSON. The first dialog reports it and moves the file to settings.json.bad with its
    // bytes unchanged. The second dialog finds no file, reports nothing and shows the start
    // values.
    writeFile("{\"Software\": ");
    auto first = create();
    auto second = create();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.contains("settings.json.bad"));
    EXPECT_EQ(control<SpinEdit>(*second, "edBitrate").value(), dialogCase.bitrateStart);
    EXPECT_EQ(readBytes(path + ".bad"), QByteArray("{\"Software\": "));
}

// The name generator turns the two parameters into the test-name suffixes "Video" and "Audio".
INSTANTIATE_TEST_SUITE_P(Dialogs, AdvancedDialogTest, ::testing::Values(&videoDialog, &audioDialog),
    [](const auto& info) { return info.param == &videoDialog ? "Video" : "Audio"; });

// Stored values, as the file holds them, restored into the dialogs (seen through the values
// the command line takes from them) and written back.
using StoredDialogValues = SettingsFileFixture;

// A list's selection as customValues() gives it: the position and the entry shown there
// (empty when nothing is selected).
void expectChoice(const ComboChoice& choice, int index, const QStringList& listEntries)
{
    EXPECT_EQ(choice.index, index);
    // QStringList::value returns an empty string for an index outside the list, such as -1.
    EXPECT_EQ(choice.text, listEntries.value(index));
}

TEST_F(StoredDialogValues, VideoValuesAreRestoredAsStoredAndWrittenBack)
{
    // Out-of-range indexes become -1, not the start value. FrameSize 40 exceeds the 23 entries and
    // Aspect 3 the 3 entries, so both give -1, while the missing FrameRate keeps 0. FrameRate -7
    // also becomes -1. The bit rate is clamped to 10..30000 (5→10, 99999→30000, -50→10). An
    // in-range value off the step grid, such as 1500, is kept.
    const struct {
        const char* members;
        int frameSize, frameRate, aspect, bitrate;
    } cases[] = {
        {R"("FrameSize": 20, "FrameRate": 3, "Aspect": 2, "Bitrate": 1500)", 20, 3, 2, 1500},
        {R"("FrameSize": 15)", 15, 0, 0, 200},
        {R"("FrameSize": 40, "Aspect": 3)", -1, 0, -1, 200},
        {R"("FrameSize": -1, "FrameRate": -7)", -1, -1, 0, 200},
        {R"("Bitrate": 5)", 0, 0, 0, 10},
        {R"("Bitrate": 99999)", 0, 0, 0, 30000},
        {R"("Bitrate": -50)", 0, 0, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        RecordingDialogs dialogs;
        // Stores only these members under the CustomVideo key. Every member left out must come
        // back as its start value.
        writeMainKeyMembers(c.members, "CustomVideo");
        {
            const CustomVideoValues values = AdvancedVideoDialog(store, dialogs).customValues();
            expectChoice(values.frameSize, c.frameSize, frameSizes);
            expectChoice(values.frameRate, c.frameRate, frameRates);
            expectChoice(values.aspect, c.aspect, aspectRatios);
            EXPECT_EQ(values.bitrateKbps, c.bitrate);
        }
        const QJsonObject key = keyInFile(SettingsKeys::customVideoKey);
        EXPECT_EQ(key.value("FrameSize").toInteger(), c.frameSize);
        EXPECT_EQ(key.value("FrameRate").toInteger(), c.frameRate);
        EXPECT_EQ(key.value("Aspect").toInteger(), c.aspect);
        EXPECT_EQ(key.value("Bitrate").toInteger(), c.bitrate);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(StoredDialogValues, AudioValuesAreRestoredAsStoredAndWrittenBack)
{
    // The bit rate is clamped to 32..320 (500→320, 1→32), and 64 is used when it is absent.
    // SampFreq 7 and ChannelsNum 5 each equal their list size, so both are out of range and give
    // -1.
    const struct {
        const char* members;
        int sampleRate, channels, bitrate;
    } cases[] = {
        {R"("SampFreq": 6, "ChannelsNum": 0, "Bitrate": 128)", 6, 0, 128},
        {R"("Bitrate": 500)", 4, 2, 320},
        {R"("Bitrate": 1)", 4, 2, 32},
        {R"("SampFreq": 7, "ChannelsNum": 5)", -1, -1, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        RecordingDialogs dialogs;
        writeMainKeyMembers(c.members, "CustomAudio");
        {
            const CustomAudioValues values = AdvancedAudioDialog(store, dialogs).customValues();
            expectChoice(values.sampleRate, c.sampleRate, sampleRates);
            expectChoice(values.channels, c.channels, channelCounts);
            EXPECT_EQ(values.bitrateKbps, c.bitrate);
        }
        const QJsonObject key = keyInFile(SettingsKeys::customAudioKey);
        EXPECT_EQ(key.value("SampFreq").toInteger(), c.sampleRate);
        EXPECT_EQ(key.value("ChannelsNum").toInteger(), c.channels);
        EXPECT_EQ(key.value("Bitrate").toInteger(), c.bitrate);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

// FrameRate stored as the string "25" has the wrong type. Only it falls back to 0; the members
// around it still load. Exactly one error names it in quotes.
TEST_F(StoredDialogValues, AValueOfTheWrongTypeFallsBackAloneWithOneError)
{
    RecordingDialogs dialogs;
    writeMainKeyMembers(
        R"("FrameSize": 3, "FrameRate": "25", "Aspect": 2, "Bitrate": 500)", "CustomVideo");
    AdvancedVideoDialog dialog(store, dialogs);
    const CustomVideoValues values = dialog.customValues();
    EXPECT_EQ(values.frameSize.index, 3); // read before the fault
    EXPECT_EQ(values.frameRate.index, 0); // the faulty value keeps the default
    EXPECT_EQ(values.aspect.index, 2);    // read after the fault all the same
    EXPECT_EQ(values.bitrateKbps, 500);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.contains("'FrameRate'"));
}

// The save writes SampFreq, ChannelsNum and Bitrate in that order. The object under ChannelsNum
// refuses its write, so SampFreq is saved and Bitrate keeps its stored 100 rather than the new
// 256.
TEST_F(StoredDialogValues, ARefusedWriteStopsTheSaveThereWithOneError)
{
    RecordingDialogs dialogs;
    // A subkey named like a value refuses that value's write.
    writeMainKeyMembers(R"("ChannelsNum": {"x": 1}, "Bitrate": 100)", "CustomAudio");
    {
        AdvancedAudioDialog dialog(store, dialogs);
        control<QComboBox>(dialog, "cbSampFreq").setCurrentIndex(1);
        control<SpinEdit>(dialog, "edBitrate").setValue(256);
    }
    const QJsonObject key = keyInFile(SettingsKeys::customAudioKey);
    EXPECT_EQ(key.value("SampFreq").toInteger(), 1);  // written before the fault
    EXPECT_TRUE(key.value("ChannelsNum").isObject()); // refused
    EXPECT_EQ(key.value("Bitrate").toInteger(), 100); // not written
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.contains("'ChannelsNum'"));
}

} // namespace
