#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About dialog: the program's logo, its version and the FFmpeg licence line.
class TfrmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* lblVersion;
    QLabel* lblFFMPEG;
    QPushButton* btnOk;
};
