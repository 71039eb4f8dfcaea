#include "ui/MediaGrid.h"

#include <QHeaderView>

#include <algorithm>

MediaGrid::MediaGrid(QWidget* parent)
    : QTableView(parent)
{
    setModel(&rows_);
    QFont listFont = font();
    listFont.setPixelSize(11);
    setFont(listFont);
    horizontalHeader()->setFont(listFont);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    // Each column as wide as its heading and the rows in sight; the file name takes the rest.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(FileName, QHeaderView::Stretch);
    // Only the rows in sight are measured, however long the list grows.
    horizontalHeader()->setResizeContentsPrecision(0);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    selectListRow(1);
}

// The rows from the topmost to the bottommost selected row, in list numbering; the current
// row alone when nothing is selected.
std::pair<int, int> MediaGrid::selectedListRows() const
{
    const QItemSelection ranges = selectionModel()->selection();
    if (ranges.isEmpty())
        return {currentListRow(), currentListRow()};
    int top = ranges.first().top();
    int bottom = ranges.first().bottom();
    for (const QItemSelectionRange& range : ranges) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    return {top + 1, bottom + 1};
}

void MediaGrid::selectListRow(int row)
{
    if (row < 1 || row > lastRow())
        return;
    selectionModel()->setCurrentIndex(rows_.index(row - 1, std::max(currentIndex().column(), 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int MediaGrid::writeMediaRow(MediaFacts file)
{
    return rows_.writeFile(std::move(file)) + 1;
}

void MediaGrid::keepCurrentRow(int formerCurrent)
{
    selectListRow(std::clamp(formerCurrent, 1, lastRow()));
}

void MediaGrid::deleteListRow(int row)
{
    if (row < 1 || row > lastRow())
        return;
    const int formerCurrent = currentListRow();
    rows_.removeRows(row - 1, 1);
    keepCurrentRow(formerCurrent);
}

void MediaGrid::clearList()
{
    const int formerCurrent = currentListRow();
    rows_.clear();
    keepCurrentRow(formerCurrent);
}

void MediaGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}
