#pragma once

#include <QPixmap>

// The program's pictures, drawn at run time so that they stay crisp at any scale.
namespace pictures {

QPixmap programLogo();   // 333 x 66, for the About dialog
QPixmap windowIcon();    // 64 x 64
QPixmap playGlyph();     // 24 x 24 each
QPixmap pauseGlyph();
QPixmap stopGlyph();
QPixmap audioOnly();     // 48 x 48: a page with a musical note

} // namespace pictures
