#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About dialog: the program's logo, its version and the FFmpeg licence line.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* lblVersion;
    QLabel* lblFFMPEG;
    QPushButton* btnOk;
};
