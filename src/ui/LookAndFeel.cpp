/*
 * Gives the application one look: applyLookAndFeel installs ProgramStyle, a proxy over Qt's Fusion
 * style, together with an application palette. The style overrides only group boxes, column
 * headings and progress bars, plus the polish of the preview panel, its labels and the Start
 * button, which it finds by object name; Fusion handles everything else. The overrides come in
 * pairs that must agree. subControlRect and subElementRect give the places that drawComplexControl
 * and drawControl paint into, and sizeFromContents sizes headings with the padding and font that
 * CE_HeaderLabel draws with. roundedOutline and drawRoundedBox share one half-pixel geometry, so a
 * fill and its border line up.
 */
#include "ui/LookAndFeel.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// Window, text and accent colours also feed the palette in applyLookAndFeel; the accent serves
// both as the selection highlight and as the group caption's colour.
const QColor windowColour(0xf3, 0xf5, 0xf8);
const QColor textColour(0x1f, 0x26, 0x2e);
const QColor accentColour(0x1f, 0x6f, 0xb5);
const QColor buttonColour(0xfb, 0xfc, 0xfd);
const QColor frameColour(0xcf, 0xd6, 0xde);
const QColor groupColour(0xfb, 0xfc, 0xfd);
const QColor headerColour(0xee, 0xf1, 0xf5);
const QColor headerLineColour(0xd5, 0xdb, 0xe2);
const QColor chunkColour(0x3d, 0x8f, 0xd6);
// Grey enough on the group's background for a contrast of 5.7:1 (4.5:1 is the least readable).
const QColor previewTextColour(0x5c, 0x66, 0x70);

// The group box: its frame starts below half of its caption, which sits on the frame's
// top line, 10 pixels in, with 4 pixels of room on either side. Its contents start below the
// caption.
constexpr int groupFrameTop = 8;
// The chunk's radius of 3 is the groove's 4 less the groove's one-pixel border, so the chunk's
// corners follow the groove's from inside.
constexpr int groupRadius = 6;
constexpr int groupTitleLeft = 10;
constexpr int groupTitlePadding = 4;
constexpr int groupTitleIndent = 2; // the caption's text within its place
// A list's column heading: 2 pixels of room above and below, 3 beside the text, and a line
// on its right and at its bottom.
constexpr int headerPaddingX = 3;
constexpr int headerPaddingY = 2;
constexpr int progressRadius = 4;
constexpr int chunkRadius = 3;

// Takes the font by value and returns a bold copy, leaving the caller's font as it was.
QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

// The metrics of a group box's bold caption.
QFontMetrics captionMetrics(const QWidget* group)
{
    // Without a widget the application font stands in, so an option drawn with no widget still
    // gets a caption size.
    return QFontMetrics(boldFont(group ? group->font() : QApplication::font()));
}

// The outline of a box with rounded corners and a border of one pixel, as a path through the
// middle of the border; the box's background fills it.
QPainterPath roundedOutline(const QRectF& box, qreal radius)
{
    // Each point sits half a pixel inside the box, at the centre of the border pixels. With radius
    // 6 the arc boxes are 11 wide; on QRectF(QRect(0, 0, 100, 50)) the top-right arc box runs from
    // x 88.5 to 99.5, the centre of the last column.
    constexpr qreal half = 0.5;
    const qreal diameter = 2 * radius - 1;
    QPainterPath path;
    path.moveTo(box.x() + radius, box.y() + half);
    path.lineTo(box.right() - radius, box.y() + half);
    path.arcTo(box.right() - half - 2 * radius + 1, box.y() + half, diameter, diameter, 90, -90);
    path.lineTo(box.right() - half, box.bottom() - radius);
    path.arcTo(box.right() - half - 2 * radius + 1, box.bottom() - half - 2 * radius + 1, diameter,
        diameter, 0, -90);
    path.lineTo(box.x() + radius, box.bottom() - half);
    path.arcTo(box.x() + half, box.bottom() - 2 * radius + half, diameter, diameter, 270, -90);
    path.lineTo(box.x() + half, box.y() + radius);
    path.arcTo(box.x() + half, box.y() + half, diameter, diameter, 180, -90);
    path.closeSubpath();
    return path;
}

// A box with rounded corners: its background, then its border of one pixel, drawn as
// straight edges between the corners and a quarter arc at each corner.
void drawRoundedBox(QPainter& painter, const QRect& rect, qreal radius, const QBrush& background,
    const QColor& border)
{
    // Antialiasing is switched on between save and restore, so the caller's painter comes back
    // unchanged.
    const QRectF box(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill comes first, so the border is painted over its edge pixels.
    painter.fillPath(roundedOutline(box, radius), background);
    // An invalid colour, such as a default QColor, leaves only the fill.
    if (border.isValid()) {
        painter.setPen(Qt::NoPen);
        // The straight edges are one-pixel rectangles on whole pixels, so they stay sharp under
        // antialiasing, and each stops radius pixels short of a corner: on a box 100 wide with
        // radius 6 the top edge covers x 6 to 94.
        painter.setBrush(border);
        painter.drawRect(QRectF(box.x() + radius, box.bottom() - 1, box.width() - 2 * radius, 1));
        painter.drawRect(QRectF(box.right() - 1, box.y() + radius, 1, box.height() - 2 * radius));
        painter.drawRect(QRectF(box.x(), box.y() + radius, 1, box.height() - 2 * radius));
        painter.drawRect(QRectF(box.x() + radius, box.y(), box.width() - 2 * radius, 1));
        // The corners are stroked with a one-pixel pen on the same 2 x radius - 1 boxes that
        // roundedOutline arcs through, so stroke and fill meet.
        QPen pen(border, 1, Qt::SolidLine, Qt::SquareCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal size = 2 * radius - 1;
        const qreal half = 0.5;
        const QRectF topLeft(box.x() + half, box.y() + half, size, size);
        const QRectF topRight(box.right() - 2 * radius + half, box.y() + half, size, size);
        const QRectF bottomLeft(box.x() + half, box.bottom() - 2 * radius + half, size, size);
        const QRectF bottomRight(
            box.right() - 2 * radius + half, box.bottom() - 2 * radius + half, size, size);
        // Each corner is reached by the two edges that meet there, half by each.
        painter.drawArc(bottomLeft, -90 * 16, -45 * 16);
        painter.drawArc(bottomRight, -90 * 16, 45 * 16);
        painter.drawArc(topRight, 45 * 16, -45 * 16);
        painter.drawArc(bottomRight, 315 * 16, 45 * 16);
        painter.drawArc(topLeft, 135 * 16, 45 * 16);
        painter.drawArc(bottomLeft, 180 * 16, 45 * 16);
        painter.drawArc(topLeft, 135 * 16, -45 * 16);
        painter.drawArc(topRight, 45 * 16, 45 * 16);
    }
    painter.restore();
}

bool isPreviewText(const QWidget* widget)
{
    // Only a QLabel whose direct parent is named pnlPreview counts; deeper labels and other widget
    // types keep the palette's text colour.
    return qobject_cast<const QLabel*>(widget) && widget->parentWidget()
        && widget->parentWidget()->objectName() == QLatin1String("pnlPreview");
}

// The program's look on top of Qt's Fusion style: framed group boxes with a coloured bold
// caption, flat column headings, rounded progress bars, the preview's grey text and a bold
// Start button.
class ProgramStyle final : public QProxyStyle {
public:
    // The proxy takes Fusion as its base style, which draws everything not overridden below.
    ProgramStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void polish(QWidget* widget) override
    {
        // The base polish runs first, so these changes come after whatever it sets; names are
        // checked only when a widget is polished, so a widget needs its object name before then.
        QProxyStyle::polish(widget);
        if (widget->objectName() == QLatin1String("pnlPreview")) {
            // The preview shows its group's background until a picture is drawn.
            QPalette palette = widget->palette();
            palette.setBrush(QPalette::Window, Qt::transparent);
            widget->setPalette(palette);
        } else if (isPreviewText(widget)) {
            QPalette palette = widget->palette();
            palette.setColor(QPalette::WindowText, previewTextColour);
            palette.setColor(QPalette::Text, previewTextColour);
            widget->setPalette(palette);
        } else if (qobject_cast<QPushButton*>(widget)
            && widget->objectName() == QLatin1String("btnStart")) {
            // The button's own font is made bold, so its family and size stay.
            widget->setFont(boldFont(widget->font()));
        }
    }
    using QProxyStyle::polish;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
        const QWidget* widget) const override
    {
        // Only group boxes get their own geometry; every other complex control keeps Fusion's.
        if (control != CC_GroupBox)
            return QProxyStyle::subControlRect(control, option, part, widget);
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        switch (part) {
        case SC_GroupBoxFrame:
            // The frame starts 8 pixels down, so with a caption 16 pixels high its top line runs
            // through the caption's middle.
            return option->rect.adjusted(0, groupFrameTop, 0, 0);
        case SC_GroupBoxContents:
            // Contents sit inside the one-pixel border and below the caption, or at row 9, just
            // under the frame's top line, when the caption is shorter than that; a caption 16 high
            // puts them at row 16.
            return option->rect.adjusted(
                1, std::max(groupFrameTop + 1, captionMetrics(widget).height()), -1, -1);
        case SC_GroupBoxLabel: {
            const QFontMetrics metrics = captionMetrics(widget);
            // Room for a check box's spacing is kept even without a check box.
            const int width = (group ? metrics.horizontalAdvance(group->text) : 0)
                + pixelMetric(PM_CheckBoxLabelSpacing, option, widget);
            // The caption's place starts 14 pixels in, the 10 plus its 4 of room, at the top of
            // the box, one line of the bold caption high.
            return {option->rect.x() + groupTitleLeft + groupTitlePadding, option->rect.y(), width,
                metrics.height()};
        }
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget) const override
    {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // A non-group-box option also falls through, since the caption text and palette come from
        // it.
        if (control != CC_GroupBox || !group) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The background fills the rounded frame first; the border is drawn separately so it can
        // be clipped around the caption.
        painter->fillPath(roundedOutline(QRectF(frame), groupRadius), groupColour);
        painter->restore();
        if (!group->text.isEmpty()) {
            painter->save();
            // The clip leaves out the caption widened by its 4 pixels of room on each side,
            // opening a gap in the frame's top line where the caption sits.
            const QRect title = label.adjusted(-groupTitlePadding, 0, groupTitlePadding, 0);
            painter->setClipRegion(QRegion(option->rect) - title);
            drawRoundedBox(*painter, frame, groupRadius, Qt::NoBrush, frameColour);
            painter->restore();
            painter->save();
            // The caption is bold in the accent colour, 2 pixels into its place, centred
            // vertically, with its mnemonic underlined.
            painter->setFont(boldFont(painter->font()));
            QPalette palette = group->palette;
            palette.setColor(QPalette::WindowText, accentColour);
            drawItemText(painter, label.adjusted(groupTitleIndent, 0, 0, 0),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette,
                group->state & State_Enabled, group->text, QPalette::WindowText);
            painter->restore();
        } else {
            // Without a caption the border is drawn whole.
            drawRoundedBox(*painter, frame, groupRadius, Qt::NoBrush, frameColour);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        switch (element) {
        case CE_HeaderSection:
            // Each section is filled flat and gets a line in its own last column and last row, so
            // neighbouring sections are divided by a single line.
            painter->fillRect(option->rect, headerColour);
            painter->fillRect(
                QRect(option->rect.right(), option->rect.top(), 1, option->rect.height()),
                headerLineColour);
            painter->fillRect(
                QRect(option->rect.left(), option->rect.bottom(), option->rect.width(), 1),
                headerLineColour);
            return;
        case CE_HeaderLabel:
            // Given the heading less its margins; the text keeps clear of the padding and lines.
            if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
                // Only the copy's rectangle changes before it goes to Fusion.
                QStyleOptionHeader inside(*header);
                // Headings are in the program's usual font, whatever font the list's cells use.
                painter->setFont(QApplication::font());
                // The label's rectangle is grown back by the margin, shrunk by the padding and cut
                // by one more pixel on the right and bottom for the lines; with a margin of 4 its
                // left edge ends 3 pixels from the section, and its right edge keeps 3 pixels plus
                // the line.
                const int margin = pixelMetric(PM_HeaderMargin, option, widget);
                inside.rect
                    = header->rect.adjusted(headerPaddingX - margin, headerPaddingY - margin,
                        margin - headerPaddingX - 1, margin - headerPaddingY - 1);
                QProxyStyle::drawControl(element, &inside, painter, widget);
            }
            return;
        case CE_ProgressBarGroove:
            // The groove is a white rounded box with a border in the frame colour, covering the
            // whole bar (see SE_ProgressBarGroove).
            drawRoundedBox(*painter, option->rect, progressRadius, Qt::white, frameColour);
            return;
        case CE_ProgressBarContents:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
                // The range is taken in 64 bits, so maximum minus minimum cannot overflow an int;
                // a bar whose maximum is not above its minimum shows half full.
                const qint64 span = qint64(bar->maximum) - bar->minimum;
                const double done
                    = span > 0 ? double(qint64(bar->progress) - bar->minimum) / span : 0.5;
                // Inside the bar's border.
                const QRect inside = bar->rect.adjusted(1, 1, -1, -1);
                // Minimum 0, maximum 200 and progress 50 give 0.25, and an inside width of 198
                // gives a 49-pixel chunk, the fraction cut off.
                const int width = static_cast<int>(inside.width() * done);
                // Progress at or below the minimum gives no width, and nothing is drawn.
                if (width > 0) {
                    const QRect chunk(inside.x(), inside.y(), width, inside.height());
                    painter->save();
                    // The clip keeps the chunk's rounded ends inside the border.
                    painter->setClipRect(inside);
                    painter->setRenderHint(QPainter::Antialiasing);
                    QPainterPath path;
                    path.addRoundedRect(QRectF(chunk), chunkRadius, chunkRadius);
                    painter->fillPath(path, chunkColour);
                    painter->restore();
                }
            }
            return;
        case CE_ProgressBarLabel:
            if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
                // The text is centred on one line inside the border, in the palette's Text colour.
                drawItemText(painter, bar->rect.adjusted(1, 1, -1, -1),
                    Qt::AlignCenter | Qt::TextSingleLine, bar->palette, bar->state & State_Enabled,
                    bar->text, QPalette::Text);
            }
            return;
        default:
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    QRect subElementRect(
        SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (element) {
        // These rectangles match what drawControl paints: the groove takes the whole bar, and the
        // contents and label the part inside its one-pixel border.
        case SE_ProgressBarGroove:
            return option->rect;
        case SE_ProgressBarContents:
        case SE_ProgressBarLabel:
            return option->rect.adjusted(1, 1, -1, -1);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override
    {
        if (type != CT_HeaderSection)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        // Each heading grows by its padding on both sides plus the one-pixel line, so it is 7
        // pixels wider and 5 higher.
        const QSize padding(2 * headerPaddingX + 1, 2 * headerPaddingY + 1);
        // Measured in the font the heading is drawn in (see CE_HeaderLabel).
        const auto inProgramFont = [&](auto header) {
            header.fontMetrics = QFontMetrics(QApplication::font());
            return QProxyStyle::sizeFromContents(type, &header, size, widget) + padding;
        };
        // The V2 option is tried first, because a cast to the base type also succeeds on it and
        // the copy would then lose the V2 fields.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeaderV2*>(option))
            return inProgramFont(*header);
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option))
            return inProgramFont(*header);
        // Any other option is measured by Fusion in its own font, with the same padding.
        return QProxyStyle::sizeFromContents(type, option, size, widget) + padding;
    }
};

} // namespace

void applyLookAndFeel(QApplication& application)
{
    // QApplication takes ownership of the style.
    application.setStyle(new ProgramStyle);

    // Colours set by role alone apply to every colour group.
    QPalette palette;
    palette.setColor(QPalette::Window, windowColour);
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::Button, buttonColour);
    palette.setColor(QPalette::ButtonText, textColour);
    palette.setColor(QPalette::Highlight, accentColour);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, textColour);
    // The disabled text colours come after the role-wide ones, which would otherwise replace them.
    const QColor disabledText(0x9a, 0xa3, 0xad);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    application.setPalette(palette);
}
