#pragma once

#include "media/MediaListModel.h"

#include <QTableView>

#include <utility>

// The media list's grid. It numbers rows the way the rest of the program does: row 0 is the
// fixed header row (the table's horizontal header), data rows start at 1, and there is
// always at least one data row; an empty list is one data row with empty cells (the
// placeholder row). The rows are records in the grid's MediaListModel, which also makes the
// texts the cells show.
//
// Like the list it stands for, the grid always has a current data row, and its selection is
// a range of whole rows. When rows go, the current row keeps its index if that row still
// exists and otherwise becomes the last row, and the selection shrinks to that one row.
class MediaGrid : public QTableView {
    Q_OBJECT
public:
    using enum MediaListModel::Column;

    explicit MediaGrid(QWidget* parent = nullptr);

    // The number of the last data row, which is also the number of data rows (at least 1).
    int lastRow() const { return rows_.rowCount(); }
    // The record of a data row (1 to lastRow()); an empty record for any other row.
    const MediaFacts& file(int row) const { return rows_.file(row - 1); }

    // True when the list holds only the placeholder row.
    bool isEmptyList() const { return rows_.isEmptyList(); }

    // The first and last rows of the selection (the current row alone when nothing is
    // selected), as the list numbers them.
    std::pair<int, int> selectedListRows() const;
    // Makes row the current row and the only one selected.
    void selectListRow(int row);

    // Writes a probed file's row: into the placeholder row while the list is empty, else
    // into a new row at the end. Returns the row written.
    int writeMediaRow(MediaFacts file);

    // Removes one data row (1 to lastRow()); the following rows move up. The only data
    // row is emptied, never removed.
    void deleteListRow(int row);
    // Back to the placeholder row alone.
    void clearList();

signals:
    // A double-click anywhere in the grid (the item view's doubleClicked(QModelIndex) fires
    // only on cells).
    void gridDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int currentListRow() const { return currentIndex().row() + 1; }
    // After rows went: the current row stays where it was, or moves to the last row.
    void keepCurrentRow(int formerCurrent);

    MediaListModel rows_;
};
