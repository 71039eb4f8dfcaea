// What assistive tools read from the program's windows, through Qt's accessibility
// interfaces (the ones the AT-SPI bridge serves to screen readers), and what a user can do
// with the keyboard alone.
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"
#include "support/WidgetInput.h"

#include "ui/AboutDialog.h"
#include "ui/MediaGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// Builds a failure-message label from the object name, '?' when the node has no QObject, its
// spoken name and its role as a number.
std::string described(QAccessibleInterface* node)
{
    const QObject* object = node->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? object->objectName() : QStringLiteral("?"), node->text(QAccessible::Name))
        .arg(static_cast<int>(node->role()))
        .toStdString();
}

// Composite controls are read as one: their parts (a combo box's list and edit field, a
// table's cells) are not walked.
bool readAsOne(QAccessible::Role role)
{
    return role == QAccessible::ComboBox || role == QAccessible::SpinBox
        || role == QAccessible::Table || role == QAccessible::List;
}

bool isButton(QAccessible::Role role)
{
    return role == QAccessible::PushButton || role == QAccessible::CheckBox
        || role == QAccessible::RadioButton || role == QAccessible::ButtonMenu
        || role == QAccessible::ButtonDropDown;
}

bool labelledBy(QWidget* field, QWidget* caption)
{
    // The field's Label relations are searched for one whose object is the caption widget.
    const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
    return std::any_of(labels.begin(), labels.end(),
        [&](const auto& relation) { return relation.first->object() == caption; });
}

// Depth first and pre-order: each node is visited before its children, null children are skipped,
// and a composite is visited itself but not entered.
void walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    visit(node);
    if (readAsOne(node->role()))
        return;
    for (int index = 0; index < node->childCount(); ++index) {
        if (QAccessibleInterface* child = node->child(index))
            walk(child, visit);
    }
}

// Every control has a name a screen reader can say, every label is read as the text it
// shows, and no two buttons of the window share a name.
void expectReadable(QWidget& window)
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(root, nullptr);
    QMap<QString, QString> buttonNames; // name -> object name
    int controls = 0;
    walk(root, [&](QAccessibleInterface* node) {
        // Nodes with no QWidget behind them are neither counted nor checked.
        auto* widget = qobject_cast<QWidget*>(node->object());
        if (!widget)
            return;
        ++controls;
        const QString name = node->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << "no name: " << described(node);
        // An empty label skips this comparison but must still have a name.
        if (const auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            EXPECT_EQ(name, label->text())
                << "a label read as other than its text: " << described(node);
        }
        // The first button with a name is recorded. A second one with the same name fails, and
        // insert then replaces the recorded object name with the later one.
        if (isButton(node->role())) {
            EXPECT_FALSE(buttonNames.contains(name))
                << "two buttons named \"" << name.toStdString()
                << "\": " << buttonNames.value(name).toStdString() << " and "
                << widget->objectName().toStdString();
            buttonNames.insert(name, widget->objectName());
        }
    });
    // Requiring more than three widget-backed nodes catches a walk that stopped at the root, where
    // every check above would pass with nothing checked.
    EXPECT_GT(controls, 3) << window.objectName().toStdString();
}

// Each test gets a fresh MainWindowHarness, while the accessibility platform is switched on once,
// before the suite's first test.
class Accessibility : public ::testing::Test {
protected:
    // As when a screen reader connects: Qt then sends its accessibility events, which it
    // otherwise drops.
    static void SetUpTestSuite()
    {
        QPlatformAccessibility* platform
            = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(platform, nullptr);
        platform->setActive(true);
    }

    MainWindow& window() { return harness.window(); }

    MainWindowControls controls() { return MainWindowControls(window()); }

    MainWindowHarness harness;
};

TEST_F(Accessibility, EveryWindowIsReadableAndNamedByItsOwnCaption)
{
    // The About dialog is made here with the main window as its parent; the two option dialogs
    // come from the harness.
    AboutDialog about(&window());
    struct Case {
        QWidget* window;
        QAccessible::Role role;
        QString name;
    };
    const Case cases[] = {
        {&window(), QAccessible::Window, "Pellora Media Converter"},
        {&harness.advancedVideo(), QAccessible::Dialog, "Advanced Video Options"},
        {&harness.advancedAudio(), QAccessible::Dialog, "Advanced Audio Options"},
        {&about, QAccessible::Dialog, "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c.window);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), c.role);
        EXPECT_EQ(node->text(QAccessible::Name), c.name);
        // The title is compared with the same text, so the accessible name must be the window's
        // own caption and not some other text.
        EXPECT_EQ(c.window->windowTitle(), c.name);
        expectReadable(*c.window);
    }
}

TEST_F(Accessibility, StatusTextsAreReadAndTiedToTheirCaptions)
{
    struct Case {
        QLabel* text;
        QString shown;
        QWidget* caption;
    };
    const Case cases[] = {
        {controls().lblNow, "Not started.", controls().lblNowCaption},
        {controls().lblPreview1,
            "No preview available.\n\r\n\rDouble click on media file in list to show the preview.",
            nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text->objectName().toStdString());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c.text);
        EXPECT_EQ(node->text(QAccessible::Name), c.shown);
        // The preview text has no caption, so only what it is read as is checked.
        if (!c.caption)
            continue;
        EXPECT_TRUE(labelledBy(c.text, c.caption));
    }
    // Each control is paired with the caption a screen reader should announce for it.
    const std::pair<QWidget*, QLabel*> fields[] = {
        {controls().cbFormat, controls().lblFormat},
        {controls().edTarget, controls().lblTarget},
        {controls().cbVideoCodec, controls().lblVideoCodec},
        {controls().cbAudioQuality, controls().lblAudioQuality},
        {controls().prgCur, controls().lblCurrent},
        {controls().prgFul, controls().lblFull},
    };
    for (const auto& [field, caption] : fields)
        EXPECT_TRUE(labelledBy(field, caption)) << field->objectName().toStdString();
}

// Screen readers learn of a new status or progress from Qt's accessibility events.
class AccessibilityEvents : public Accessibility {
protected:
    // installUpdateHandler takes a plain function pointer, so the captureless lambda reaches the
    // fixture through the static recorder, which is set before the handler is installed.
    void SetUp() override
    {
        recorder = this;
        previousHandler = QAccessible::installUpdateHandler(
            [](QAccessibleEvent* event) { recorder->record(event); });
    }
    void TearDown() override
    {
        // The previous handler is restored before recorder is cleared, so the lambda is not called
        // again with a null fixture.
        QAccessible::installUpdateHandler(previousHandler);
        recorder = nullptr;
    }

    void record(QAccessibleEvent* event)
    {
        // The name is read back through the interface when the event arrives, so each entry is the
        // text the label held at that NameChanged.
        if (event->object() == controls().lblNow && event->type() == QAccessible::NameChanged)
            statuses << QAccessible::queryAccessibleInterface(controls().lblNow)
                            ->text(QAccessible::Name);
        // Only value changes of the overall bar are kept, as ints in arrival order.
        if (event->object() == controls().prgFul && event->type() == QAccessible::ValueChanged)
            overallValues << static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt();
    }

    QStringList statuses;
    QList<int> overallValues;
    QAccessible::UpdateHandler previousHandler = nullptr;
    static AccessibilityEvents* recorder;
};

AccessibilityEvents* AccessibilityEvents::recorder = nullptr;

TEST_F(AccessibilityEvents, ARunAnnouncesEachStatusAndTheOverallProgress)
{
    runs::chooseFormat(window(), "AVI (MPEG-4, MJPEG)");
    QTemporaryDir sources;
    QTemporaryDir targets;
    const QString clip = sources.filePath("clip.mov");
    // A two-second clip gives a short run that still moves the overall bar.
    ASSERT_TRUE(fixtures::makeVideo(clip, 2));
    runs::addFiles(harness, {clip});
    controls().edTarget->setText(targets.path());
    ASSERT_TRUE(controls().btnStart->isEnabled());
    ASSERT_TRUE(runs::startAndWait(window()));

    // Exactly two announcements are expected, the one naming the clip and the final one, so any
    // further status text during the run fails the test.
    EXPECT_EQ(statuses, QStringList({"Converting: " + clip, "Completed successfully."}));
    QAccessibleValueInterface* overall
        = QAccessible::queryAccessibleInterface(controls().prgFul)->valueInterface();
    ASSERT_NE(overall, nullptr);
    // The accessible value must match the widget's own value and range, not a copy kept apart from
    // it.
    EXPECT_EQ(overall->currentValue().toInt(), controls().prgFul->value());
    EXPECT_EQ(overall->maximumValue().toInt(), 100);
    ASSERT_FALSE(overallValues.isEmpty());
    EXPECT_EQ(overallValues.last(), 0) << "the bar is reset at the end of the run";
    // The last event is 0 and some earlier one is above 0, so the bar both moved during the run
    // and was reset afterwards.
    EXPECT_GT(*std::max_element(overallValues.begin(), overallValues.end()), 0);
}

// ---- the keyboard alone

class Keyboard : public Accessibility {
protected:
    // QApplication::focusWidget belongs to the active window, so setup fails the test when the
    // window does not become active.
    void SetUp() override { ASSERT_TRUE(WidgetInput::showActive(&window())); }
};

TEST_F(Keyboard, TabVisitsEveryControlInReadingOrder)
{
    const QStringList order{"sgMedia", "btnAdd", "btnRemove", "btnClear", "btnAbout", "cbFormat",
        "cbExt", "edTarget", "btnTargetBrowse", "cbVideo", "cbVideoCopy", "cbVideoCodec",
        "cbVideoQuality", "btnAdvancedVideo", "cbAudio", "cbAudioCopy", "cbAudioCodec",
        "cbAudioQuality", "btnAdvancedAudio", "cbKeepStreams", "sbPlay", "sbPause", "sbStop",
        "tbPreview", "btnStart", "btnStop", "btnPause", "edSimultaneous"};
    // Controls that the window's state turns off are visited once they are on.
    for (const QString& name : order)
        window().findChild<QWidget*>(name)->setEnabled(true);
    // Starting on the list makes sgMedia the first name recorded.
    controls().sgMedia->setFocus();
    QStringList visited;
    // One Tab per control, so after order.size() presses the focus has gone round once and should
    // be back on the list.
    for (qsizetype step = 0; step < order.size(); ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // The inner field of an editable list or a spin box takes the focus for its control.
        while (focused->objectName().isEmpty() || focused->objectName().startsWith("qt_"))
            focused = focused->parentWidget();
        visited << focused->objectName();
        // The key goes to the real focus widget, such as an inner edit field, and not to the named
        // parent found above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, order);
    EXPECT_EQ(QApplication::focusWidget(), controls().sgMedia) << "Tab comes round again";
}

TEST_F(Keyboard, ListCommandsHaveTheirKeys)
{
    QTemporaryDir media;
    const QStringList files{
        media.filePath("a.wav"), media.filePath("b.wav"), media.filePath("c.wav")};
    for (const QString& file : files)
        ASSERT_TRUE(fixtures::makeAudio(file, 1));

    // Ctrl+O is Add, wherever the focus is in the window.
    harness.dialogs.filesToOpen = files;
    // The focus is put in the target field, away from the list, to show that the shortcut works
    // anywhere in the window.
    controls().edTarget->setFocus();
    QTest::keyClick(controls().edTarget, Qt::Key_O, Qt::ControlModifier);
    // The list is polled with the event loop running, so it may fill after the key press has
    // returned.
    ASSERT_TRUE(waitUntil([&] { return runs::listedFiles(window()) == files; }));

    // Delete removes the selected rows.
    controls().sgMedia->setFocus();
    // Data rows are numbered from 1, so row 2 is b.wav, which the expected list below leaves out.
    controls().sgMedia->selectListRow(2);
    QTest::keyClick(controls().sgMedia, Qt::Key_Delete);
    EXPECT_EQ(runs::listedFiles(window()), QStringList({files[0], files[2]}));

    // Enter opens the current row in the preview.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // After the removal, Return opens row 1 (a.wav) and Enter opens row 2 (c.wav), so each key
        // is checked on a different row.
        const int row = enter == Qt::Key_Return ? 1 : 2;
        controls().sgMedia->selectListRow(row);
        QTest::keyClick(controls().sgMedia, enter);
        // The preview's file name is set by the time the key press returns; playback is enabled
        // only later, hence the wait below.
        EXPECT_EQ(controls().preview->fileName(), controls().sgMedia->file(row).path);
        ASSERT_TRUE(waitUntil([&] { return controls().sbPlay->isEnabled(); }))
            << "the preview did not open";
    }
    // No message or error may have been shown at any point in the test.
    EXPECT_TRUE(harness.dialogs.messages.isEmpty());
}

} // namespace
