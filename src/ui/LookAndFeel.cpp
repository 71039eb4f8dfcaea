#include "ui/LookAndFeel.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

void ApplyLookAndFeel(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QPalette palette;
    const QColor window(0xf3, 0xf5, 0xf8);
    const QColor text(0x1f, 0x26, 0x2e);
    const QColor accent(0x1f, 0x6f, 0xb5);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf9, 0xfb));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0xfb, 0xfc, 0xfd));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, text);
    const QColor disabledText(0x9a, 0xa3, 0xad);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    application.setPalette(palette);

    application.setStyleSheet(QStringLiteral(R"(
        QGroupBox {
            font-weight: bold;
            border: 1px solid #cfd6de;
            border-radius: 6px;
            margin-top: 8px;
            background: #fbfcfd;
        }
        QGroupBox::title {
            subcontrol-origin: margin;
            left: 10px;
            padding: 0 4px;
            color: #1f6fb5;
        }
        QHeaderView::section {
            padding: 2px 3px;
            background: #eef1f5;
            border: none;
            border-right: 1px solid #d5dbe2;
            border-bottom: 1px solid #d5dbe2;
        }
        QWidget#pnlPreview { background: #20262d; border-radius: 4px; }
        QWidget#pnlPreview > QLabel { color: #d9dee4; background: transparent; }
        QWidget#pnlProgress { background: transparent; }
        QProgressBar {
            border: 1px solid #cfd6de;
            border-radius: 4px;
            background: white;
            text-align: center;
        }
        QProgressBar::chunk { background: #3d8fd6; border-radius: 3px; }
        QPushButton#btnStart { font-weight: bold; }
    )"));
}
