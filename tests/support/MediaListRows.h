#pragma once

#include "ui/MediaGrid.h"

#include <QString>
#include <QStringList>

// The media list as tests read and fill it, in the list's numbering (row 0 is the header row,
// data rows start at 1).
namespace listRows {

// The text the grid shows in a cell, as its view reads it from the model; of row 0 the
// column's header.
QString cellText(const MediaGrid& grid, int column, int row);

// Makes the list hold exactly these rows, one a name (no probe, an empty name an empty row),
// as if they had been listed.
void listNames(MediaGrid& grid, const QStringList& names);

} // namespace listRows
