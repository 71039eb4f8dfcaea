// The integer field of the advanced dialogs, driven with real key presses and focus
// changes on the offscreen platform.
#include "ui/SpinEdit.h"

#include "support/WidgetInput.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Range {
    // start is the value the field shows when its window opens.
    int minimum, maximum, step, start;
};
// The step is what one arrow key press or button click adds or takes away.
constexpr Range videoBitrate{10, 30000, 50, 200};
constexpr Range audioBitrate{32, 320, 16, 64};

// A window with the field and a second control to move the focus to.
class SpinEditWindow {
public:
    explicit SpinEditWindow(Range range)
    {
        auto* layout = new QVBoxLayout(&window);
        field = new SpinEdit(&window);
        field->setRange(range.minimum, range.maximum);
        field->setSingleStep(range.step);
        field->setValue(range.start);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        EXPECT_TRUE(WidgetInput::showActive(&window));
        field->setFocus();
    }

    void type(const QString& keys)
    {
        // Selecting all and pressing Backspace empties the field, so the typed keys replace the
        // start value.
        field->selectAll();
        WidgetInput::keyClick(field, Qt::Key_Backspace);
        WidgetInput::keyClicks(field, keys);
    }
    // Moving the focus away is what makes the field pull its text into range.
    void leave() { other->setFocus(); }

    QWidget window;
    SpinEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

struct TypingCase {
    Range range;
    const char* typed;
    // The text and value while the field still has the focus, before any range is applied.
    const char* textWhileTyping;
    int valueWhileTyping;
    const char* textAfterLeaving;
};

TEST(SpinEdit, TypedTextKeepsDigitsOnlyAndIsPulledIntoRangeWhenTheFocusLeaves)
{
    // While typing, only digits are kept and no range applies (40000 stays), at most nine digits
    // remain, leading zeros stay in the text but not the value, and empty text reads as the
    // minimum; " 1.5e2" keeps 1, 5 and 2, so 152.
    const TypingCase cases[] = {
        {videoBitrate, "5", "5", 5, "10"},
        {videoBitrate, "40000", "40000", 40000, "30000"},
        {videoBitrate, "1250", "1250", 1250, "1250"},
        {videoBitrate, "12a3", "123", 123, "123"},
        {videoBitrate, "-7", "7", 7, "10"},
        {videoBitrate, " 1.5e2", "152", 152, "152"},
        {videoBitrate, "0050", "0050", 50, "50"},
        {videoBitrate, "", "", 10, "10"},
        {videoBitrate, "12345678901234", "123456789", 123456789, "30000"},
        {audioBitrate, "500", "500", 500, "320"},
        {audioBitrate, "", "", 32, "32"},
        {audioBitrate, "16", "16", 16, "32"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        SpinEditWindow w(c.range);
        w.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.field->text(), QString::fromLatin1(c.textWhileTyping));
        EXPECT_EQ(w.field->value(), c.valueWhileTyping);
        w.leave();
        // If the focus had not left, the text checked next would not yet have been pulled into
        // range.
        ASSERT_FALSE(w.field->hasFocus());
        EXPECT_EQ(w.field->text(), QString::fromLatin1(c.textAfterLeaving));
    }
}

// Unlike typed text, setValue brings the value into range straight away, e.g. -1 becomes 10.
TEST(SpinEdit, AValueSetFromOutsideIsPulledIntoRangeAtOnce)
{
    const struct {
        Range range;
        int set;
        int shown;
    } cases[] = {
        {videoBitrate, 5, 10},
        {videoBitrate, 99999, 30000},
        {videoBitrate, -1, 10},
        {videoBitrate, 750, 750},
        {audioBitrate, 500, 320},
        {audioBitrate, 0, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        SpinEdit field;
        field.setRange(c.range.minimum, c.range.maximum);
        field.setValue(c.set);
        EXPECT_EQ(field.text(), QString::number(c.shown));
        EXPECT_EQ(field.value(), c.shown);
    }
}

// Steps by the range step and stops at the ends: 29990 + 50 gives 30000, 40 - 50 gives 10, 310 +
// 16 gives 320.
TEST(SpinEdit, ArrowKeysAndButtonsStepWithinTheRange)
{
    enum Input { UpKey, DownKey, UpButton, DownButton };
    const struct {
        Range range;
        Input input;
        int before;
        int after;
    } cases[] = {
        {videoBitrate, UpKey, 200, 250},
        {videoBitrate, DownKey, 200, 150},
        {videoBitrate, UpKey, 29990, 30000},
        {videoBitrate, UpKey, 30000, 30000},
        {videoBitrate, DownKey, 40, 10},
        {videoBitrate, DownKey, 10, 10},
        {videoBitrate, UpButton, 200, 250},
        {videoBitrate, DownButton, 200, 150},
        {audioBitrate, UpKey, 64, 80},
        {audioBitrate, DownButton, 64, 48},
        {audioBitrate, UpButton, 310, 320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << c.input << " from " << c.before);
        SpinEditWindow w(c.range);
        w.field->setValue(c.before);
        if (c.input == UpKey || c.input == DownKey) {
            WidgetInput::keyClick(w.field, c.input == UpKey ? Qt::Key_Up : Qt::Key_Down);
        } else {
            // Click the middle of the style's up or down button.
            QStyleOptionSpinBox option;
            option.initFrom(w.field);
            // Both buttons are named as sub-controls so that the style reports a rectangle for
            // either one.
            option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
            const QRect button = w.field->style()->subControlRect(QStyle::CC_SpinBox, &option,
                c.input == UpButton ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, w.field);
            WidgetInput::mouseClick(w.field, button.center());
        }
        EXPECT_EQ(w.field->value(), c.after);
        // The text must follow the stepped value, not just the value.
        EXPECT_EQ(w.field->text(), QString::number(c.after));
    }
}

} // namespace
