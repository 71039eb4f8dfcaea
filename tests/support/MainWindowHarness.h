#pragma once

#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include "shell/frmMain.h"

#include <QTemporaryDir>

#include <memory>

// A main window on the offscreen platform, with a message recorder in place of modal boxes.
// The window is shown, as the program shows it. By default it runs from the build's program
// folder (the shipped catalogue and the real
// encoder link); withCatalogue() gives it a program folder of its own holding the given
// catalogue text instead.
class MainWindowHarness {
public:
    MainWindowHarness();
    explicit MainWindowHarness(const QByteArray& catalogue);
    ~MainWindowHarness();

    TfrmMain& window() { return *window_; }
    RecordingDialogs dialogs;

    // The program folder the window runs from, ending with '/'.
    QString programDir() const { return programDir_; }

private:
    QTemporaryDir ownProgramDir_;
    QString programDir_;
    std::unique_ptr<TfrmMain> window_;
};
