#include "ui/AboutDialog.h"

#include "PelloraVersion.h"

#include "ui/Pictures.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

// The logo at the top, the version and the licence line under it, and OK at the foot; the
// dialog is as large as they need.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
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

    auto* version = new QLabel(tr("Version: %1").arg(QLatin1String(pelloraVersion)), this);
    version->setObjectName(QStringLiteral("lblVersion"));

    auto* licence = new QLabel(
        tr("This software uses libraries from the FFmpeg project under the LGPLv3"), this);
    licence->setObjectName(QStringLiteral("lblFFMPEG"));
    licence->setWordWrap(true);
    licence->setMinimumWidth(textWidth);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(ok->text());
    ok->setDefault(true);
    ok->setMinimumSize(std::max(okSize.width(), ok->sizeHint().width()),
        std::max(okSize.height(), ok->sizeHint().height()));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 14, 24, 12);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(version);
    layout->addWidget(licence);
    layout->addStretch();
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}
