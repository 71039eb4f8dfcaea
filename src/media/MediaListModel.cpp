/*
 * Keeps the media list as one MediaFacts record per row and serves its texts, alignments and
 * headers to item views. Each change to the rows goes through resize, setFile or removeRows, which
 * wrap it in the model's begin/end or dataChanged signals. writeFile and clear build on the first
 * two. Because of this, the placeholder row (one row with an empty record) stands in whenever the
 * list would otherwise have no rows.
 */
#include "media/MediaListModel.h"

#include "media/MediaProbe.h"

#include <algorithm>

namespace {

QString yesNo(bool present)
{
    return present ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString cellText(const MediaFacts& file, int column)
{
    // The placeholder row's record has an empty path, so all its cells are empty rather than
    // showing "No" or "00:00:00".
    if (file.path.isEmpty())
        return {};
    switch (column) {
    case MediaListModel::FileName:
        return file.path;
    case MediaListModel::FileSize:
        return QString::number(file.sizeBytes);
    case MediaListModel::Video:
        return yesNo(file.hasVideo);
    case MediaListModel::Audio:
        return yesNo(file.hasAudio);
    case MediaListModel::Duration:
        return durationText(file.durationSeconds);
    default:
        return {};
    }
}

QVariant cellAlignment(int column)
{
    switch (column) {
    case MediaListModel::FileName:
        // An empty value leaves the file name to the view's default alignment.
        return {};
    case MediaListModel::FileSize:
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
}

QString headerText(int column)
{
    switch (column) {
    case MediaListModel::FileName:
        return MediaListModel::tr("File name");
    case MediaListModel::FileSize:
        return MediaListModel::tr("File size (bytes)");
    case MediaListModel::Video:
        return MediaListModel::tr("Video");
    case MediaListModel::Audio:
        return MediaListModel::tr("Audio");
    case MediaListModel::Duration:
        return MediaListModel::tr("Duration (hh:mm:ss)");
    default:
        return {};
    }
}

} // namespace

MediaListModel::MediaListModel(QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(1)
{
}

int MediaListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int MediaListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MediaListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(rows_[index.row()], index.column());
    if (role == Qt::TextAlignmentRole)
        return cellAlignment(index.column());
    return {};
}

QVariant MediaListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The tooltip repeats the header text.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return headerText(section);
    return {};
}

bool MediaListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rows_.size())
        return false;
    // Removing every row would leave none, so the list is cleared instead: the rows after the
    // first are removed and the first is emptied in place.
    if (count == rows_.size()) {
        clear();
        return true;
    }
    beginRemoveRows({}, row, row + count - 1);
    rows_.remove(row, count);
    endRemoveRows();
    return true;
}

const MediaFacts& MediaListModel::file(int row) const
{
    // A shared empty record lets callers read past the end without a check.
    static const MediaFacts none;
    return row >= 0 && row < rows_.size() ? rows_[row] : none;
}

void MediaListModel::setFile(int row, MediaFacts file)
{
    if (row < 0 || row >= rows_.size())
        return;
    rows_[row] = std::move(file);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void MediaListModel::resize(int rows)
{
    // resize(0) or a negative count keeps one row.
    const int wanted = std::max(rows, 1);
    const int present = int(rows_.size());
    if (wanted > present) {
        beginInsertRows({}, present, wanted - 1);
        rows_.resize(wanted);
        endInsertRows();
    } else if (wanted < present) {
        beginRemoveRows({}, wanted, present - 1);
        rows_.resize(wanted);
        endRemoveRows();
    }
}

int MediaListModel::writeFile(MediaFacts file)
{
    int row = int(rows_.size()) - 1;
    // In a full three-row list, row 2 has a path, so the list grows to four rows and the record
    // goes into row 3. In an empty list, the record goes into row 0.
    if (!rows_[row].path.isEmpty())
        resize(++row + 1);
    setFile(row, std::move(file));
    return row;
}

void MediaListModel::clear()
{
    resize(1);
    setFile(0, {});
}

bool MediaListModel::isEmptyList() const
{
    return rows_.size() == 1 && rows_[0].path.isEmpty();
}
