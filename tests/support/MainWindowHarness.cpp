/*
 * Builds and tears down the program's windows for tests. The catalogue constructor writes
 * presets.xml into its own folder and links the ffmpeg binary there as Engine.dll; each
 * constructor then calls create(), which opens the store on the harness's settings file.
 */
#include "support/MainWindowHarness.h"

#include "support/MediaFixtures.h"

#include <QFile>

MainWindowHarness::MainWindowHarness()
    : programDir_(QStringLiteral(PELLORA_PROGRAM_DIR "/"))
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
    : programDir_(QStringLiteral(PELLORA_PROGRAM_DIR "/"))
    , playerLibrary_(player.fileName)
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
    windows_ = std::make_unique<ProgramWindows>(
        MainWindowContext{programDir_, &dialogs, store_.get(), playerLibrary_});
    window().show();
}

void MainWindowHarness::destroy()
{
    // The windows go first because they hold a pointer to the store.
    windows_.reset();
    store_.reset();
}

void MainWindowHarness::restart()
{
    destroy();
    create();
}
