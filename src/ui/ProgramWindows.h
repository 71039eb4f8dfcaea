#pragma once

#include "ui/AdvancedAudioDialog.h"
#include "ui/AdvancedVideoDialog.h"
#include "ui/MainWindow.h"

#include <memory>

// The program's windows with settings, made and ended in the program's order: the main window
// first, which restores its settings as it is made, then the two advanced dialogs over it,
// which restore theirs. At the end the dialogs go first and the main window last, each writing
// its settings. Nothing is shown; the store and the dialogs interface of the context must
// outlive the windows.
class ProgramWindows {
public:
    explicit ProgramWindows(const MainWindowContext& context);

    MainWindow& main() { return *main_; }
    AdvancedVideoDialog& advancedVideo() { return *advancedVideo_; }
    AdvancedAudioDialog& advancedAudio() { return *advancedAudio_; }

private:
    // Destroyed from the last member up: the dialogs before the main window.
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<AdvancedVideoDialog> advancedVideo_;
    std::unique_ptr<AdvancedAudioDialog> advancedAudio_;
};
