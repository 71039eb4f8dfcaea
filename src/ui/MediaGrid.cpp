#include "ui/MediaGrid.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

MediaGrid::MediaGrid(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(ColumnCount);
    setRowCount(1);
    setHorizontalHeaderLabels({QStringLiteral("File name"), QStringLiteral("File size (bytes)"),
                               QStringLiteral("Video"), QStringLiteral("Audio"),
                               QStringLiteral("Duration (hh:mm:ss)")});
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
    ApplyColumnWidths();
    SelectListRow(1);
}

void MediaGrid::SetRowCount(int count)
{
    setRowCount(std::max(count, 2) - 1);
}

QString MediaGrid::Cell(int column, int row) const
{
    if (row == 0)
        return horizontalHeaderItem(column) ? horizontalHeaderItem(column)->text() : QString();
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

void MediaGrid::SetCell(int column, int row, const QString& text)
{
    if (row < 1 || row >= RowCount() || column < 0 || column >= ColumnCount)
        return;
    if (QTableWidgetItem* cell = item(row - 1, column)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    if (column != FileName)
        cell->setTextAlignment(column == FileSize ? Qt::AlignRight | Qt::AlignVCenter
                                                  : Qt::AlignCenter);
    setItem(row - 1, column, cell);
}

bool MediaGrid::IsEmptyList() const
{
    return RowCount() == 2 && Cell(FileName, 1).isEmpty();
}

// The rows from the topmost to the bottommost selected row, in list numbering; the current
// row alone when nothing is selected.
std::pair<int, int> MediaGrid::SelectedRows() const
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

void MediaGrid::SelectListRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    setCurrentCell(row - 1, std::max(currentColumn(), 0),
                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int MediaGrid::WriteMediaRow(const MediaRowTexts& texts)
{
    int row = RowCount() - 1;
    if (!Cell(FileName, row).isEmpty()) {
        SetRowCount(RowCount() + 1);
        row = RowCount() - 1;
    }
    for (int column = 0; column < ColumnCount; ++column)
        SetCell(column, row, texts[column]);
    return row;
}

void MediaGrid::KeepCurrentRow(int formerCurrent)
{
    SelectListRow(std::clamp(formerCurrent, 1, RowCount() - 1));
}

void MediaGrid::ApplyColumnWidths()
{
    setColumnWidth(FileSize, 90);
    setColumnWidth(Video, 30);
    setColumnWidth(Audio, 30);
    setColumnWidth(Duration, 110);
    setColumnWidth(FileName, ClientWidth() - 264);
}

// The width inside the frame and beside a shown vertical scroll bar. It is computed from the
// grid's own geometry so that it is right before the grid has been shown.
int MediaGrid::ClientWidth() const
{
    int width = contentsRect().width();
    if (verticalScrollBar()->isVisible())
        width -= verticalScrollBar()->width();
    return width;
}

void MediaGrid::DeleteListRow(int row)
{
    if (RowCount() == 2 && row == 1) {
        ClearList();
        return;
    }
    if (row < 1 || row >= RowCount())
        return;
    const int formerCurrent = currentRow() + 1;
    removeRow(row - 1);
    KeepCurrentRow(formerCurrent);
}

void MediaGrid::ClearList()
{
    const int formerCurrent = currentRow() + 1;
    SetRowCount(2);
    for (int column = 0; column < ColumnCount; ++column)
        SetCell(column, 1, QString());
    KeepCurrentRow(formerCurrent);
}

void MediaGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}
