#pragma once

#include "support/MainWindowControls.h"
#include "support/RecordingDialogs.h"

#include "platform/JsonSettingsStore.h"
#include "ui/ProgramWindows.h"

// The program's windows over a settings file that the test wrote (or left absent), from the
// given program folder, made as the program makes them with the main window shown. They are
// destroyed in the program's order, which writes the settings, before the store goes.
class WindowsOverSettings {
public:
    WindowsOverSettings(const QString& programDir, const QString& settingsFile)
        : store_(settingsFile)
        , windows_(MainWindowContext{programDir, &dialogs, &store_})
    {
        window().show();
    }

    RecordingDialogs dialogs;
    MainWindow& window() { return windows_.main(); }
    MainWindowControls controls() { return MainWindowControls(window()); }

private:
    JsonSettingsStore store_;
    ProgramWindows windows_;
};
