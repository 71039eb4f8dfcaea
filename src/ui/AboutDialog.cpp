#include "ui/AboutDialog.h"

#include "PelloraVersion.h"

#include "ui/Pictures.h"

#include <QLabel>
#include <QPushButton>

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setAccessibleName(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(447, 198);
    setModal(true);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("ProgramIcon"));
    logo->setAccessibleName(QStringLiteral("Pellora Media Converter"));
    logo->setPixmap(pictures::programLogo());
    logo->setGeometry((width() - 333) / 2, 14, 333, 66);

    auto* version = new QLabel(QStringLiteral("Version: ") + QLatin1String(pelloraVersion), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(24, 94, 400, 20);

    auto* licence = new QLabel(
        QStringLiteral("This software uses libraries from the FFmpeg project under the LGPLv3"),
        this);
    licence->setObjectName(QStringLiteral("lblFFMPEG"));
    licence->setWordWrap(true);
    licence->setGeometry(24, 116, 400, 36);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setGeometry((width() - 96) / 2, height() - 27 - 12, 96, 27);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
