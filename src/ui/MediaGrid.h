#pragma once

#include "media/MediaProbe.h"

#include <QTableWidget>

#include <utility>

// The media list's grid. It numbers rows the way the rest of the program does: row 0 is the
// fixed header row (the table's horizontal header), data rows start at 1, and there is
// always at least one data row; an empty list is one data row with empty cells (the
// placeholder row). The grid is the list's storage: cells hold the row texts.
//
// Like the list it stands for, the grid always has a current data row, and its selection is
// a range of whole rows. When rows go, the current row keeps its index if that row still
// exists and otherwise becomes the last row, and the selection shrinks to that one row.
class MediaGrid : public QTableWidget {
    Q_OBJECT
public:
    enum Column { FileName = 0, FileSize = 1, Video = 2, Audio = 3, Duration = 4, ColumnCount = 5 };

    explicit MediaGrid(QWidget* parent = nullptr);

    // The number of the last data row, which is also the number of data rows (at least 1).
    int lastRow() const { return rowCount(); }
    // Rows beyond the current last row are added empty; there is always at least row 1.
    void setLastRow(int row);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // True when the list holds only the placeholder row.
    bool isEmptyList() const;

    // The first and last rows of the selection (the current row alone when nothing is
    // selected), as the list numbers them.
    std::pair<int, int> selectedListRows() const;
    // Makes row the current row and the only one selected.
    void selectListRow(int row);

    // Writes a probed file's row: into the placeholder row while the list is empty, else
    // into a new row at the end. Returns the row written.
    int writeMediaRow(const MediaRowTexts& texts);

    // Columns 1 to 4 get 90, 30, 30 and 110 pixels, column 0 the rest of the client width.
    void applyColumnWidths();

    // The width of the cells' area: inside the frame, beside a shown vertical scroll bar.
    int clientWidth() const;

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
    // After rows went: the current row stays where it was, or moves to the last row.
    void keepCurrentRow(int formerCurrent);
};
