/*
 * Draws the program's pictures with QPainter at run time: the mark (a gradient rounded square with
 * a play triangle and two arcs), the logo that sets the mark beside the name, the window icon,
 * three playback glyphs and a page with notes for files without video. Every drawing starts from a
 * transparent canvas, so only the painted shapes show. drawMark scales everything from the box it
 * is given, while the glyphs and the page use fixed coordinates for their fixed sizes. markImage
 * paints into a QImage rather than a QPixmap, which is what lets it run before any application
 * object exists.
 */
#include "ui/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace pictures {

namespace {

// accent and accentLight are the ends of the mark's gradient, and accent also colours the subtitle
// and the notes; ink colours the title and the glyphs.
const QColor accent(0x1f, 0x6f, 0xb5);
const QColor accentLight(0x4d, 0xa3, 0xe8);
const QColor ink(0x2b, 0x33, 0x3b);

// Filled with transparency first, since a new pixmap's content is undefined.
QPixmap transparentCanvas(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The mark: a rounded square with a play triangle turning into two arrows of conversion.
void drawMark(QPainter& painter, const QRectF& box)
{
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, accentLight);
    fill.setColorAt(1, accent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.width() * 0.22, box.height() * 0.22);

    // Every inner point is measured in tenths of the box width, vertical ones too, so the box is
    // taken as square. Example: in the logo's 54-pixel box u is 5.4, so the triangle starts 17.28
    // pixels right of the box's left edge.
    const qreal u = box.width() / 10.0;
    QPainterPath play;
    play.moveTo(box.left() + 3.2 * u, box.top() + 2.4 * u);
    play.lineTo(box.left() + 7.8 * u, box.top() + 5.0 * u);
    play.lineTo(box.left() + 3.2 * u, box.top() + 7.6 * u);
    play.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(play);

    // Qt arc angles are in sixteenths of a degree: both arcs lie on the same circle, inset 1.3 u,
    // each spanning 60 degrees, one starting at 200 degrees and the other opposite it at 20
    // degrees.
    QPen arc(QColor(255, 255, 255, 170), 0.7 * u, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(
        QRectF(box.left() + 1.3 * u, box.top() + 1.3 * u, 7.4 * u, 7.4 * u), 200 * 16, 60 * 16);
    painter.drawArc(
        QRectF(box.left() + 1.3 * u, box.top() + 1.3 * u, 7.4 * u, 7.4 * u), 20 * 16, 60 * 16);
}

// Shared frame of the 24 x 24 glyphs: antialiasing, no pen and an ink brush are already set, so
// each lambda only draws its shapes.
QPixmap glyph(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap = transparentCanvas(24, 24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    draw(painter);
    return pixmap;
}

} // namespace

// The mark sits in a 54-pixel box at (6, 6), leaving 6 pixels above and below in the 66-pixel
// height, and the title and the spaced subtitle are stacked in the 258-pixel column to its right.
QPixmap programLogo()
{
    QPixmap pixmap = transparentCanvas(333, 66);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawMark(painter, QRectF(6, 6, 54, 54));

    // Pixel sizes rather than point sizes keep the text matched to the fixed 333 x 66 canvas at
    // any screen resolution.
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(27);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(ink);
    painter.drawText(
        QRectF(72, 4, 258, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pellora"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(15);
    subtitle.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    painter.setFont(subtitle);
    painter.setPen(accent);
    painter.drawText(QRectF(73, 36, 258, 24), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("MEDIA CONVERTER"));
    return pixmap;
}

QPixmap windowIcon()
{
    return QPixmap::fromImage(markImage(64));
}

QImage markImage(int size)
{
    // Filled transparent because a new QImage's content is undefined.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A margin of a thirty-second of the size on every side, 2 pixels at 64.
    const qreal margin = size / 32.0;
    drawMark(painter, QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
    return image;
}

QPixmap playGlyph()
{
    return glyph([](QPainter& painter) {
        const QPointF triangle[] = {{7, 4}, {20, 12}, {7, 20}};
        painter.drawPolygon(triangle, 3);
    });
}

QPixmap pauseGlyph()
{
    return glyph([](QPainter& painter) {
        // Two bars 4.5 wide with a 3-pixel gap between them, spanning 6 to 18 and so centred on
        // the 24-pixel canvas.
        painter.drawRoundedRect(QRectF(6, 5, 4.5, 14), 1, 1);
        painter.drawRoundedRect(QRectF(13.5, 5, 4.5, 14), 1, 1);
    });
}

QPixmap stopGlyph()
{
    return glyph(
        [](QPainter& painter) { painter.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5); });
}

QPixmap audioOnly()
{
    // Drawn on its own canvas rather than through glyph, since it needs an outline pen and several
    // fills.
    QPixmap pixmap = transparentCanvas(48, 48);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    // The page, with its top right corner folded.
    QPainterPath page;
    page.moveTo(9, 3);
    page.lineTo(30, 3);
    page.lineTo(40, 13);
    page.lineTo(40, 45);
    page.lineTo(9, 45);
    page.closeSubpath();
    painter.setPen(QPen(QColor(0x8a, 0x94, 0x9e), 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    // The fold is drawn over the page's corner with the same pen and a lighter fill.
    QPainterPath fold;
    fold.moveTo(30, 3);
    fold.lineTo(30, 13);
    fold.lineTo(40, 13);
    painter.setBrush(QColor(0xe3, 0xe8, 0xee));
    painter.drawPath(fold);

    // A pair of beamed eighth notes.
    painter.setPen(Qt::NoPen);
    // Two note heads with their stems at each head's right edge, then a beam four pixels thick
    // rising from the first stem's top (20, 18) to the second's (34, 15).
    painter.setBrush(accent);
    painter.drawEllipse(QRectF(14, 32, 8, 6));
    painter.drawEllipse(QRectF(26, 29, 8, 6));
    painter.drawRect(QRectF(20, 18, 2, 17));
    painter.drawRect(QRectF(32, 15, 2, 17));
    QPainterPath beam;
    beam.moveTo(20, 18);
    beam.lineTo(34, 15);
    beam.lineTo(34, 19);
    beam.lineTo(20, 22);
    beam.closeSubpath();
    painter.drawPath(beam);
    return pixmap;
}

} // namespace pictures
