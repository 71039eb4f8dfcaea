/*
 * Builds the main window first, then both advanced dialogs parented to it, and finally hands the
 * main window pointers to the two dialogs.
 */
#include "ui/ProgramWindows.h"

ProgramWindows::ProgramWindows(const MainWindowContext& context)
    : main_(std::make_unique<MainWindow>(context))
    , advancedVideo_(
          std::make_unique<AdvancedVideoDialog>(*context.store, *context.dialogs, main_.get()))
    , advancedAudio_(
          std::make_unique<AdvancedAudioDialog>(*context.store, *context.dialogs, main_.get()))
{
    main_->setAdvancedDialogs(advancedVideo_.get(), advancedAudio_.get());
}
