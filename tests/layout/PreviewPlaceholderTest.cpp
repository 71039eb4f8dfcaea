// The preview's placeholder text is readable on the panel behind it: a contrast of at least
// 4.5:1, the least that reads well, measured on the drawn window.
#include "support/MainWindowHarness.h"

#include "ui/LookAndFeel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The relative luminance of a colour as the contrast ratio of WCAG 2 defines it.
double luminance(QColor colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast(QColor a, QColor b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

TEST(PreviewPlaceholder, StandsOutFromThePanelWithAContrastOfAtLeastFourAndAHalf)
{
    applyLookAndFeel(*qApp);
    MainWindowHarness harness;
    QApplication::processEvents();
    const QImage window = harness.window().grab().toImage();
    const auto& placeholder = *harness.window().findChild<QLabel*>(QStringLiteral("lblPreview1"));
    ASSERT_TRUE(placeholder.isVisible());
    const QRect text(placeholder.mapTo(&harness.window(), QPoint(0, 0)), placeholder.size());

    // The panel shows at the label's corner; the text's core is its darkest pixel.
    const QColor panel = window.pixelColor(text.topLeft());
    QColor darkest = panel;
    for (int y = text.top(); y <= text.bottom(); ++y) {
        for (int x = text.left(); x <= text.right(); ++x) {
            const QColor pixel = window.pixelColor(x, y);
            if (luminance(pixel) < luminance(darkest))
                darkest = pixel;
        }
    }
    EXPECT_GE(contrast(darkest, panel), 4.5)
        << "text " << darkest.name().toStdString() << " on " << panel.name().toStdString();
}

} // namespace
