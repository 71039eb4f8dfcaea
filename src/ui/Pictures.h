#pragma once

#include <QImage>
#include <QPixmap>

// The program's pictures, drawn at run time so that they stay crisp at any scale.
namespace pictures {

QPixmap programLogo(); // 333 x 66, for the About dialog
QPixmap windowIcon();  // 64 x 64
// The mark alone, size x size, as the window icon and the installed icons show it. Needs
// no application object, so that the build can render the installed icons with it.
QImage markImage(int size);
QPixmap playGlyph(); // 24 x 24 each
QPixmap pauseGlyph();
QPixmap stopGlyph();
QPixmap audioOnly(); // 48 x 48: a page with a musical note

} // namespace pictures
