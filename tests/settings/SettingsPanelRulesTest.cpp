// Rules of the settings panel that need no main window: the drop-down width of its combo
// boxes and the default target folder.
#include "ui/SettingsPanelRules.h"
#include "platform/DefaultTargetFolder.h"
#include "ui/PresetComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMap>
#include <QStyle>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A panel combo box, 100 pixels wide, whose entries are `count` short texts and one long
// text in the middle.
void fill(QComboBox& comboBox, int count, const QString& longText)
{
    // Clearing first makes each call replace the entries, so the loop in the first test can reuse
    // one combo box from case to case.
    comboBox.clear();
    for (int i = 0; i < count; ++i)
        comboBox.addItem(i == count / 2 ? longText : QString::number(i));
}

const QString longText = QStringLiteral("MPEG-4 Part 2 (Xvid compatible), two pass");

int textWidth(const QComboBox& comboBox, const QString& text)
{
    // Measures in the combo box's own font, the same font the code under test is expected to use
    // (see MeasuresInTheComboBoxOwnFont).
    return QFontMetrics(comboBox.font()).horizontalAdvance(text);
}

TEST(DropDownWidth, IsTheWidestEntryPlusTenAndAScrollBarBeyondEightEntries)
{
    PresetComboBox comboBox;
    // A fixed font keeps the test's measurement and dropDownWidthNeeded on the same metrics.
    comboBox.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int scrollBar
        = comboBox.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &comboBox);
    // With a zero extent the 8-entry and 9-entry rows would expect the same width and the
    // threshold would go untested.
    ASSERT_GT(scrollBar, 0);
    const int widest = textWidth(comboBox, longText);

    // The 8 and 9 rows bracket the scroll bar threshold, and with no entries only the 10-pixel
    // margin is left; e.g. widest 250 and a 16-pixel bar give 276 for 9 entries.
    const struct {
        int count;
        int expected;
    } cases[] = {
        {0, 10},
        {1, widest + 10},
        {8, widest + 10},
        {9, widest + 10 + scrollBar},
        {30, widest + 10 + scrollBar},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        if (c.count == 0)
            comboBox.clear();
        else
            fill(comboBox, c.count, longText);
        EXPECT_EQ(dropDownWidthNeeded(comboBox), c.expected);
    }
}

TEST(DropDownWidth, MeasuresInTheComboBoxOwnFont)
{
    PresetComboBox comboBox;
    fill(comboBox, 3, longText);
    comboBox.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    const int small = dropDownWidthNeeded(comboBox);
    comboBox.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    // Only the order is checked, because exact widths depend on the installed font.
    EXPECT_GT(dropDownWidthNeeded(comboBox), small);
}

TEST(DropDownWidth, WidensTheListOnlyAndNeverNarrowsIt)
{
    PresetComboBox comboBox;
    comboBox.resize(100, 24);
    // The list's minimum width before anything is widened, the value that a fitting list must
    // leave alone.
    const int unchanged = comboBox.view()->minimumWidth();

    fill(comboBox, 3, QStringLiteral("ab")); // fits the box: nothing changes
    widenDropDown(comboBox);
    EXPECT_EQ(comboBox.view()->minimumWidth(), unchanged);

    fill(comboBox, 9, longText);
    widenDropDown(comboBox);
    const int widened = dropDownWidthNeeded(comboBox);
    // Guards the premise: if the long text fit the 100-pixel box, the widening below would not be
    // exercised.
    ASSERT_GT(widened, 100);
    EXPECT_EQ(comboBox.view()->minimumWidth(), widened);

    fill(comboBox, 3, longText.left(20)); // narrower, but still wider than the box
    widenDropDown(comboBox);
    EXPECT_EQ(comboBox.view()->minimumWidth(), widened);
    // Even a single one-letter entry leaves the width from before, so widening is one-way.
    fill(comboBox, 1, QStringLiteral("x"));
    widenDropDown(comboBox);
    EXPECT_EQ(comboBox.view()->minimumWidth(), widened);
}

TEST(PresetComboBox, AnnouncesEveryOpeningBeforeTheListShows)
{
    QWidget window;
    auto* comboBox = new PresetComboBox(&window);
    comboBox->setGeometry(10, 10, 84, 24);
    // Eight visible rows, so the nine entries below need a scrolling list.
    EXPECT_EQ(comboBox->maxVisibleItems(), 8);
    fill(*comboBox, 9, longText);
    window.resize(400, 300);
    window.show();

    QList<bool> listVisibleAtAnnouncement;
    // Records the view's visibility at the moment the signal fires; passing comboBox as the
    // context ties the connection to its life.
    QObject::connect(comboBox, &PresetComboBox::aboutToShowPopup, comboBox,
        [&] { listVisibleAtAnnouncement << comboBox->view()->isVisible(); });
    // Two openings show that the signal comes on every opening, not just the first.
    for (int opening = 0; opening < 2; ++opening) {
        comboBox->showPopup();
        QApplication::processEvents();
        EXPECT_TRUE(comboBox->view()->isVisible());
        comboBox->hidePopup();
        QApplication::processEvents();
    }
    // One entry per opening, each false, meaning each announcement came before the list was shown.
    EXPECT_EQ(listVisibleAtAnnouncement, (QList<bool>{false, false}));
}

// The lookup names folders that may or may not exist (Qt names ~/Videos also where there is
// none); the first one that exists is taken, else the home folder.
TEST(DefaultTargetFolder, TakesVideosThenDocumentsThenHome)
{
    QTemporaryDir folders;
    const QString videos = folders.filePath("Videos");
    const QString documents = folders.filePath("Documents");
    // Never created, so it stands for a named folder that does not exist.
    const QString missing = folders.filePath("Missing");
    QDir().mkpath(videos);
    QDir().mkpath(documents);
    using Folders = QMap<QStandardPaths::StandardLocation, QString>;
    const struct {
        const char* what;
        Folders folders;
        QString expected;
    } cases[] = {
        {"both",
            {{QStandardPaths::MoviesLocation, videos},
                {QStandardPaths::DocumentsLocation, documents}},
            videos},
        {"no videos folder named", {{QStandardPaths::DocumentsLocation, documents}}, documents},
        {"videos folder missing",
            {{QStandardPaths::MoviesLocation, missing},
                {QStandardPaths::DocumentsLocation, documents}},
            documents},
        {"neither exists",
            {{QStandardPaths::MoviesLocation, missing},
                {QStandardPaths::DocumentsLocation, missing}},
            QDir::homePath()},
        {"none named", {{QStandardPaths::DesktopLocation, videos}}, QDir::homePath()},
    };
    for (const auto& c : cases) {
        const auto lookup
            = [&](QStandardPaths::StandardLocation location) { return c.folders.value(location); };
        EXPECT_EQ(defaultTargetFolder(lookup), c.expected) << c.what;
        // The result must use forward slashes only.
        EXPECT_FALSE(defaultTargetFolder(lookup).contains(u'\\')) << c.what;
    }
}

// user-dirs.dirs in the test's private configuration folder names the folders, as the
// desktop's folder settings do.
TEST(DefaultTargetFolder, FollowsTheUsersFolderSettings)
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The test writes user-dirs.dirs into this folder, so it stops at once when the environment
    // does not set it.
    ASSERT_FALSE(configHome.isEmpty());
    QTemporaryDir folders;
    const QString films = folders.filePath("My Films");
    const QString papers = folders.filePath("Papers");
    QDir().mkpath(papers);
    QFile userDirs(configHome + QStringLiteral("/user-dirs.dirs"));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    // Each line has the form NAME="path"; the videos folder is named but not created yet.
    userDirs.write("XDG_VIDEOS_DIR=\"" + films.toUtf8() + "\"\nXDG_DOCUMENTS_DIR=\""
        + papers.toUtf8() + "\"\n");
    userDirs.close();

    EXPECT_EQ(defaultTargetFolder(), papers) << "the videos folder does not exist yet";
    QDir().mkpath(films);
    // Once the videos folder exists it wins over the documents folder.
    EXPECT_EQ(defaultTargetFolder(), films);
    // Removed so that later tests see no folder settings.
    userDirs.remove();
}

} // namespace
