/*
 * Builds the fixed-size modal About dialog with children placed by hand: a centred logo, the
 * version line from the build's version string, the FFmpeg licence note, and an OK button that
 * accepts the dialog.
 */
#include "ui/frmAboutBox.h"

#include "PelloraVersion.h"
#include "ui/Pictures.h"

#include <QLabel>
#include <QPushButton>

TfrmAboutBox::TfrmAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setAccessibleName(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(447, 198);
    setModal(true);

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(QStringLiteral("Pellora Media Converter"));
    ProgramIcon->setPixmap(pictures::programLogo());
    // Centred across the width: (447 − 333) / 2 = 57 pixels from the left.
    ProgramIcon->setGeometry((width() - 333) / 2, 14, 333, 66);

    lblVersion = new QLabel(QStringLiteral("Version: ") + QLatin1String(pelloraVersion), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(24, 94, 400, 20);

    lblFFMPEG = new QLabel(
        QStringLiteral("This software uses libraries from the FFmpeg project under the LGPLv3"), this);
    lblFFMPEG->setObjectName(QStringLiteral("lblFFMPEG"));
    lblFFMPEG->setWordWrap(true);
    lblFFMPEG->setGeometry(24, 116, 400, 36);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setAccessibleName(QStringLiteral("OK"));
    // As the default button it is pressed by Enter, which accepts the dialog.
    btnOk->setDefault(true);
    // Bottom-centred: x = (447 − 96) / 2 = 175 and y = 198 − 27 − 12 = 159, which leaves 12 pixels
    // below the button.
    btnOk->setGeometry((width() - 96) / 2, height() - 27 - 12, 96, 27);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}
