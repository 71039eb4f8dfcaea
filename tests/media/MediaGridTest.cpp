// The list's grid: its start-up state, where probed rows go and the texts they show,
// removing rows and the selection that remains, clearing, and the column widths.
#include "ui/MediaGrid.h"
#include "support/MediaListRows.h"
#include "ui/MediaListCommands.h"

#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

using listRows::cellText;

// Builds a record of a 1000-byte file with video, no audio and a length of 1.0 seconds, so its
// cells read 1000, Yes, No and 00:00:01, as the later tests expect.
MediaFacts rowFor(const QString& path)
{
    return {path, 1000, true, false, 1.0};
}

// Row 0 holds the headings, so the data rows are 1 to lastRow; an empty list still has its blank
// placeholder row, which gives a single empty string (the "all rows" case expects {""}).
QStringList listedPaths(const MediaGrid& grid)
{
    QStringList paths;
    for (int row = 1; row <= grid.lastRow(); ++row)
        paths << cellText(grid, MediaGrid::FileName, row);
    return paths;
}

// Rows 1 to count hold /media/1 ... /media/count.
void fill(MediaGrid& grid, int count)
{
    // The first write fills the blank placeholder row 1, and each later write appends, so the
    // paths end up numbered like their rows.
    for (int number = 1; number <= count; ++number)
        grid.writeMediaRow(rowFor(QStringLiteral("/media/%1").arg(number)));
}

// Selects rows top to bottom as a drag from anchor to current would.
void selectRows(MediaGrid& grid, int anchor, int current)
{
    // List rows count from 1 and model rows from 0, hence the -1s. The current index is moved with
    // NoUpdate so that moving it leaves the selection alone. The selected range then spans every
    // column, as a full-row drag would.
    grid.selectListRow(anchor);
    QItemSelectionModel& selection = *grid.selectionModel();
    selection.setCurrentIndex(grid.model()->index(current - 1, 0), QItemSelectionModel::NoUpdate);
    selection.select(
        QItemSelection(grid.model()->index(std::min(anchor, current) - 1, 0),
            grid.model()->index(std::max(anchor, current) - 1, MediaGrid::ColumnCount - 1)),
        QItemSelectionModel::Select);
}

void expectSelectedRow(const MediaGrid& grid, int row)
{
    // Both the selected range and the current index must be that one row; currentIndex().row() + 1
    // turns the model row back into a list row.
    EXPECT_EQ(grid.selectedListRows(), std::make_pair(row, row));
    EXPECT_EQ(grid.currentIndex().row() + 1, row);
}

TEST(MediaGrid, StartsWithHeaderAndOneEmptyRow)
{
    MediaGrid grid;

    // lastRow counts the blank placeholder, so a new grid reports 1 while isEmptyList is still
    // true.
    EXPECT_EQ(grid.lastRow(), 1);
    EXPECT_EQ(grid.model()->columnCount(), 5);
    const QStringList headers{
        "File name", "File size (bytes)", "Video", "Audio", "Duration (hh:mm:ss)"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(cellText(grid, column, 0), headers[column]);
        EXPECT_EQ(cellText(grid, column, 1), QString());
    }
    EXPECT_TRUE(grid.isEmptyList());
    expectSelectedRow(grid, 1);
    // With no edit triggers, no cell can be edited in place.
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(MediaGrid, FillsThePlaceholderFirstThenAppends)
{
    MediaGrid grid;

    // The first file goes into the placeholder: it returns row 1, and lastRow stays 1 instead of
    // growing to 2.
    EXPECT_EQ(grid.writeMediaRow(rowFor(QStringLiteral("/media/a.mkv"))), 1);
    EXPECT_EQ(grid.lastRow(), 1);
    EXPECT_FALSE(grid.isEmptyList());
    EXPECT_EQ(grid.writeMediaRow(rowFor(QStringLiteral("/media/b.mkv"))), 2);
    EXPECT_EQ(grid.lastRow(), 2);

    const QStringList second{"/media/b.mkv", "1000", "Yes", "No", "00:00:01"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(cellText(grid, column, 2), second[column]);
    // file(row) gives back the stored record, not only the cell texts.
    EXPECT_EQ(grid.file(2).path, QStringLiteral("/media/b.mkv"));
    EXPECT_EQ(cellText(grid, MediaGrid::FileName, 0), QStringLiteral("File name"));
}

// One record and the five texts its row must show, named by what for gtest's output.
struct ShownRowCase {
    const char* what;
    MediaFacts file;
    QStringList texts; // the five cells
};

// Lets gtest print the case by its name instead of dumping the struct's bytes.
void PrintTo(const ShownRowCase& shown, std::ostream* out)
{
    *out << shown.what;
}

class ShownRows : public testing::TestWithParam<ShownRowCase> { };

// The record is what the list keeps; the cells show it as they always have, and the record
// keeps the exact length however long the file.
TEST_P(ShownRows, ShowTheRecordAsTheListAlwaysHas)
{
    const ShownRowCase& shown = GetParam();
    MediaGrid grid;
    grid.writeMediaRow(shown.file);

    for (int column = 0; column < MediaGrid::ColumnCount; ++column)
        EXPECT_EQ(cellText(grid, column, 1), shown.texts[column]) << "column " << column;
    // The record keeps the length exactly: 3599.999 stays 3599.999 even though its cell reads
    // 00:59:59.
    EXPECT_EQ(grid.file(1).durationSeconds, shown.file.durationSeconds);
}

// The expected texts drop the fraction of a second instead of rounding: 61.9 shows as 00:01:01.
// Hours run past 24 and past two digits: 90000.5 shows as 25:00:00, and 360005 as 100:00:05. A
// size of -1 is shown as it is.
INSTANTIATE_TEST_SUITE_P(Records, ShownRows,
    testing::Values(ShownRowCase{"video only", {"/m/a.mkv", 1048576, true, false, 61.9},
                        {"/m/a.mkv", "1048576", "Yes", "No", "00:01:01"}},
        ShownRowCase{"audio only", {"/m/b.wav", 52428, false, true, 3599.999},
            {"/m/b.wav", "52428", "No", "Yes", "00:59:59"}},
        ShownRowCase{"25 hours", {"/m/c.mkv", 1, true, true, 90000.5},
            {"/m/c.mkv", "1", "Yes", "Yes", "25:00:00"}},
        ShownRowCase{"100 hours and more", {"/m/d.mkv", 2, true, false, 360005.0},
            {"/m/d.mkv", "2", "Yes", "No", "100:00:05"}},
        ShownRowCase{"size unknown", {"/m/e.mkv", -1, true, false, 0.0},
            {"/m/e.mkv", "-1", "Yes", "No", "00:00:00"}}),
    [](const testing::TestParamInfo<ShownRowCase>& info) { return std::to_string(info.index); });

TEST(MediaGrid, DeletingARowMovesTheFollowingRowsUp)
{
    MediaGrid grid;
    fill(grid, 4);

    // Deleting row 2 of 4 moves /media/3 and /media/4 up to rows 2 and 3.
    grid.deleteListRow(2);

    EXPECT_EQ(listedPaths(grid), QStringList({"/media/1", "/media/3", "/media/4"}));
    EXPECT_EQ(cellText(grid, MediaGrid::Duration, 2), QStringLiteral("00:00:01"));
}

TEST(MediaGrid, DeletingTheOnlyRowEmptiesIt)
{
    MediaGrid grid;
    fill(grid, 1);

    // Deleting the last remaining file leaves one blank placeholder row, not zero rows.
    grid.deleteListRow(1);

    EXPECT_EQ(grid.lastRow(), 1);
    EXPECT_TRUE(grid.isEmptyList());
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(cellText(grid, column, 1), QString());
}

TEST(MediaGrid, ClearingLeavesThePlaceholderSelected)
{
    MediaGrid grid;
    fill(grid, 5);
    grid.selectListRow(4);

    // Clearing drops all five files and moves the selection from row 4 back to the placeholder.
    grid.clearList();

    EXPECT_EQ(grid.lastRow(), 1);
    EXPECT_TRUE(grid.isEmptyList());
    expectSelectedRow(grid, 1);
    EXPECT_EQ(cellText(grid, MediaGrid::Video, 0), QStringLiteral("Video"));
}

struct RemoveCase {
    const char* what;
    // The data rows written by fill before the removal.
    int rows;    // data rows before
    int anchor;  // where the selection began
    int current; // where it ended
    QStringList left;
    // The one list row that must be selected and current after the removal.
    int selectedAfter;
};

void PrintTo(const RemoveCase& removal, std::ostream* out)
{
    *out << removal.what;
}

class RemoveRows : public testing::TestWithParam<RemoveCase> { };

TEST_P(RemoveRows, RemovesTheRangeAndKeepsOneRowSelected)
{
    const RemoveCase& removal = GetParam();
    MediaGrid grid;
    fill(grid, removal.rows);
    selectRows(grid, removal.anchor, removal.current);

    // Removes the range that selectRows set up, through the command the Remove button uses.
    removeSelectedRows(grid);

    EXPECT_EQ(listedPaths(grid), removal.left);
    // The placeholder keeps lastRow at least 1, even when no file is left.
    EXPECT_EQ(grid.lastRow(), std::max<int>(removal.left.size(), 1));
    expectSelectedRow(grid, removal.selectedAfter);
}

// In the third case, a downward drag over rows 2 to 4 leaves row 4 current. Row 4 still exists
// after the removal (it now holds /media/6), so row 4 stays selected; in the upward drag row 2 was
// current and stays.
INSTANTIATE_TEST_SUITE_P(Selections, RemoveRows,
    testing::Values(
        // The current row 4 is gone; the new last row is current.
        RemoveCase{"rows 2 to 4 of 5", 5, 2, 4, {"/media/1", "/media/5"}, 2},
        // The current row's index still exists after the removal.
        RemoveCase{"rows 2 to 4 of 10, dragged upwards", 10, 4, 2,
            {"/media/1", "/media/5", "/media/6", "/media/7", "/media/8", "/media/9", "/media/10"},
            2},
        RemoveCase{"rows 2 to 4 of 10", 10, 2, 4,
            {"/media/1", "/media/5", "/media/6", "/media/7", "/media/8", "/media/9", "/media/10"},
            4},
        RemoveCase{"all rows", 5, 1, 5, {""}, 1},
        RemoveCase{"the last row", 3, 3, 3, {"/media/1", "/media/2"}, 2}),
    [](const testing::TestParamInfo<RemoveCase>& info) { return std::to_string(info.index); });

TEST(MediaGrid, RemovingThePlaceholderLeavesTheEmptyList)
{
    MediaGrid grid;

    // On a new grid only the blank placeholder is selected; removing it still leaves the one empty
    // row.
    removeSelectedRows(grid);

    EXPECT_EQ(grid.lastRow(), 1);
    EXPECT_TRUE(grid.isEmptyList());
    expectSelectedRow(grid, 1);
}

TEST(MediaGrid, RemovingWithoutSelectionRemovesNothing)
{
    MediaGrid grid;
    fill(grid, 3);
    // With neither a current index nor a selection, the command has no range to remove.
    grid.setCurrentIndex(QModelIndex());
    grid.clearSelection();

    removeSelectedRows(grid);

    EXPECT_EQ(grid.lastRow(), 3);
}

TEST(MediaGrid, ColumnsFitTheirHeadingsAndTheFileNameTakesTheRestAfterAResize)
{
    MediaGrid grid;
    // The grid is shown at 700 pixels and then widened to 900, so the widths are checked after a
    // resize, not only after the first layout.
    grid.resize(700, 200);
    grid.show();
    grid.resize(900, 200);
    QApplication::processEvents();

    const QHeaderView* header = grid.horizontalHeader();
    int fittedWidths = 0;
    for (const int column :
        {MediaGrid::FileSize, MediaGrid::Video, MediaGrid::Audio, MediaGrid::Duration}) {
        EXPECT_GE(grid.columnWidth(column), header->sectionSizeHint(column)) << column;
        fittedWidths += grid.columnWidth(column);
    }
    // The file name column gets exactly the width that the four fitted columns leave in the
    // viewport.
    EXPECT_EQ(grid.columnWidth(MediaGrid::FileName), grid.viewport()->width() - fittedWidths);
    // The five columns fit the client area: no horizontal scrolling.
    EXPECT_LE(header->length(), grid.viewport()->width());
    // Confirms that the resize to 900 took effect before the widths are trusted.
    EXPECT_GT(grid.viewport()->width(), 800);
}

} // namespace
