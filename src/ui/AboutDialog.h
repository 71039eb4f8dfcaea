#pragma once

#include <QDialog>

// The About dialog: the program's logo, its version and the FFmpeg licence line.
class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
