#include "support/MainWindowHarness.h"

#include "support/MediaFixtures.h"

#include <QFile>

MainWindowHarness::MainWindowHarness() : programDir_(QStringLiteral(PELLORA_PROGRAM_DIR "/"))
{
    create();
}

MainWindowHarness::MainWindowHarness(const QByteArray& catalogue)
    : programDir_(ownProgramDir_.path() + u'/')
{
    fixtures::writeFile(programDir_ + QStringLiteral("presets.xml"), catalogue);
    QFile::link(QStringLiteral(PELLORA_FFMPEG), programDir_ + QStringLiteral("Engine.dll"));
    create();
}

MainWindowHarness::MainWindowHarness(const PlayerLibrary& player)
    : programDir_(QStringLiteral(PELLORA_PROGRAM_DIR "/")), playerLibrary_(player.fileName)
{
    create();
}

MainWindowHarness::~MainWindowHarness()
{
    destroy();
}

void MainWindowHarness::create()
{
    store_ = std::make_unique<JsonSettingsStore>(settingsFile());
    window_ = std::make_unique<TfrmMain>(
        MainWindowContext{programDir_, &dialogs, store_.get(), playerLibrary_});
    advancedVideo_ = std::make_unique<AdvancedVideoDialog>(*store_, dialogs, window_.get());
    advancedAudio_ = std::make_unique<AdvancedAudioDialog>(*store_, dialogs, window_.get());
    window_->SetAdvancedDialogs(advancedVideo_.get(), advancedAudio_.get());
    window_->show();
}

void MainWindowHarness::destroy()
{
    advancedAudio_.reset();
    advancedVideo_.reset();
    window_.reset();
    store_.reset();
}

void MainWindowHarness::restart()
{
    destroy();
    create();
}
