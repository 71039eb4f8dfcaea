#pragma once

#include "media/MediaFacts.h"

#include <QAbstractTableModel>
#include <QList>

// The media list's rows as records, and the texts a view shows of them. The list always has
// at least one row: an empty list is one row with an empty record, the placeholder row,
// whose cells are empty. Rows are numbered from 0, as item models number them.
//
// Columns show the path, the size in bytes, "Yes"/"No" for video and audio, and the
// duration as "hh:mm:ss" with hours that do not wrap (see durationText()).
class MediaListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { FileName = 0, FileSize = 1, Video = 2, Audio = 3, Duration = 4, ColumnCount = 5 };

    explicit MediaListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Removes rows; the only row left is emptied, never removed.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // The record of a row; an empty record for a row that does not exist.
    const MediaFacts& file(int row) const;
    void setFile(int row, MediaFacts file);
    // Rows beyond the current count are added empty; rows beyond `rows` go. At least one row
    // is kept.
    void resize(int rows);

    // Writes a probed file's record: into the last row while its path is empty (the
    // placeholder row of an empty list), else into a new row at the end. Returns its row.
    int writeFile(MediaFacts file);
    // Back to the placeholder row alone.
    void clear();
    // True when the list holds only the placeholder row.
    bool isEmptyList() const;

private:
    QList<MediaFacts> rows_;
};
