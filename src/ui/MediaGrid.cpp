#include "ui/MediaGrid.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

MediaGrid::MediaGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setColumnCount(ColumnCount);
    setRowCount(1);
    setHorizontalHeaderLabels({tr("File name"), tr("File size (bytes)"), tr("Video"), tr("Audio"),
        tr("Duration (hh:mm:ss)")});
    for (int column = 0; column < ColumnCount; ++column)
        horizontalHeaderItem(column)->setToolTip(horizontalHeaderItem(column)->text());
    QFont listFont = font();
    listFont.setPixelSize(11);
    setFont(listFont);
    horizontalHeader()->setFont(listFont);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setDefaultSectionSize(100);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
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
    applyColumnWidths();
    selectListRow(1);
}

void MediaGrid::setLastRow(int row)
{
    setRowCount(std::max(row, 1));
}

QString MediaGrid::cell(int column, int row) const
{
    if (row == 0)
        return horizontalHeaderItem(column) ? horizontalHeaderItem(column)->text() : QString();
    const QTableWidgetItem* entry = item(row - 1, column);
    return entry ? entry->text() : QString();
}

void MediaGrid::setCell(int column, int row, const QString& text)
{
    if (row < 1 || row > lastRow() || column < 0 || column >= ColumnCount)
        return;
    if (QTableWidgetItem* entry = item(row - 1, column)) {
        entry->setText(text);
        return;
    }
    auto* entry = new QTableWidgetItem(text);
    if (column != FileName)
        entry->setTextAlignment(
            column == FileSize ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    setItem(row - 1, column, entry);
}

bool MediaGrid::isEmptyList() const
{
    return lastRow() == 1 && cell(FileName, 1).isEmpty();
}

// The rows from the topmost to the bottommost selected row, in list numbering; the current
// row alone when nothing is selected.
std::pair<int, int> MediaGrid::selectedListRows() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return {currentRow() + 1, currentRow() + 1};
    int top = ranges.first().topRow();
    int bottom = ranges.first().bottomRow();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    return {top + 1, bottom + 1};
}

void MediaGrid::selectListRow(int row)
{
    if (row < 1 || row > lastRow())
        return;
    setCurrentCell(row - 1, std::max(currentColumn(), 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int MediaGrid::writeMediaRow(const MediaRowTexts& texts)
{
    int row = lastRow();
    if (!cell(FileName, row).isEmpty()) {
        setLastRow(row + 1);
        row = lastRow();
    }
    for (int column = 0; column < ColumnCount; ++column)
        setCell(column, row, texts[column]);
    return row;
}

void MediaGrid::keepCurrentRow(int formerCurrent)
{
    selectListRow(std::clamp(formerCurrent, 1, lastRow()));
}

void MediaGrid::applyColumnWidths()
{
    setColumnWidth(FileSize, 90);
    setColumnWidth(Video, 30);
    setColumnWidth(Audio, 30);
    setColumnWidth(Duration, 110);
    setColumnWidth(FileName, clientWidth() - 264);
}

// The width inside the frame and beside a shown vertical scroll bar. It is computed from the
// grid's own geometry so that it is right before the grid has been shown.
int MediaGrid::clientWidth() const
{
    int width = contentsRect().width();
    if (verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->width();
    return width;
}

void MediaGrid::deleteListRow(int row)
{
    if (lastRow() == 1 && row == 1) {
        clearList();
        return;
    }
    if (row < 1 || row > lastRow())
        return;
    const int formerCurrent = currentRow() + 1;
    removeRow(row - 1);
    keepCurrentRow(formerCurrent);
}

void MediaGrid::clearList()
{
    const int formerCurrent = currentRow() + 1;
    setLastRow(1);
    for (int column = 0; column < ColumnCount; ++column)
        setCell(column, 1, QString());
    keepCurrentRow(formerCurrent);
}

void MediaGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}
