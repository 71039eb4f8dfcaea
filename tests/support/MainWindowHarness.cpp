#include "support/MainWindowHarness.h"

#include "support/MediaFixtures.h"

#include <QFile>

MainWindowHarness::MainWindowHarness() : programDir_(QStringLiteral(PELLORA_PROGRAM_DIR "/"))
{
    window_ = std::make_unique<TfrmMain>(MainWindowContext{programDir_, &dialogs});
    window_->show();
}

MainWindowHarness::MainWindowHarness(const QByteArray& catalogue)
    : programDir_(ownProgramDir_.path() + u'/')
{
    fixtures::writeFile(programDir_ + QStringLiteral("presets.xml"), catalogue);
    QFile::link(QStringLiteral(PELLORA_FFMPEG), programDir_ + QStringLiteral("Engine.dll"));
    window_ = std::make_unique<TfrmMain>(MainWindowContext{programDir_, &dialogs});
    window_->show();
}

MainWindowHarness::~MainWindowHarness() = default;
