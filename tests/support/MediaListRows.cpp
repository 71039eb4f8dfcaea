/*
 * Maps the list's numbering onto the grid's model: row 0 reads header data and row n reads model
 * row n − 1. listNames resizes the model and sets one file entry per name.
 */
#include "support/MediaListRows.h"

namespace listRows {

QString cellText(const MediaGrid& grid, int column, int row)
{
    const QAbstractItemModel& model = *grid.model();
    if (row == 0)
        return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return model.index(row - 1, column).data(Qt::DisplayRole).toString();
}

void listNames(MediaGrid& grid, const QStringList& names)
{
    MediaListModel& rows = *qobject_cast<MediaListModel*>(grid.model());
    rows.resize(int(names.size()));
    for (int row = 0; row < names.size(); ++row)
        rows.setFile(row, {names[row]});
}

} // namespace listRows
