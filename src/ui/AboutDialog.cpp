/*
 * Lays out the About dialog: logo, version, licence line and an OK button, stacked in a vertical
 * layout. The layout's fixed-size constraint makes the window exactly as large as its contents and
 * not resizable. The dialog is modal, OK is the default button, and pressing it accepts the
 * dialog.
 */
#include "ui/AboutDialog.h"

#include "PelloraVersion.h"

#include "ui/Pictures.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// The logo at the top, the version and the licence line under it, and OK at the foot; the
// dialog is as large as they need.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    constexpr QMargins border(24, 14, 24, 12);
    constexpr int logoGap = 12;
    constexpr int textWidth = 400;
    constexpr QSize okSize(96, 27);
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(tr("About"));
    setAccessibleName(windowTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("ProgramIcon"));
    logo->setAccessibleName(QStringLiteral("Pellora Media Converter"));
    logo->setPixmap(pictures::programLogo());

    // The version text comes from pelloraVersion, a compile-time constant read as Latin-1.
    auto* version = new QLabel(tr("Version: %1").arg(QLatin1String(pelloraVersion)), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* licence = new QLabel(
        tr("This software uses libraries from the FFmpeg project under the LGPLv3"), this);
    licence->setObjectName(QStringLiteral("lblFFMPEG"));
    licence->setWordWrap(true);
    // Together with word wrap, this width makes the licence line wrap at 400 pixels rather than
    // shrink to a tall, narrow column.
    licence->setMinimumWidth(textWidth);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    // Keeps the button at least 96 by 27, but lets it grow when its translated text needs more
    // room.
    ok->setMinimumSize(okSize.expandedTo(ok->sizeHint()));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The dialog's size follows the layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(border);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(logoGap);
    layout->addWidget(version);
    layout->addWidget(licence);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
