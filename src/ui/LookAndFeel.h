#pragma once

class QApplication;

// One look for every window: Qt's Fusion style with the program's palette, and a style of
// our own on top of it that draws the group boxes (a rounded frame with a bold caption in the
// accent colour), the list's column headings, the progress bars, the preview's text and the
// bold Start button. The style draws these directly instead of through a style sheet, which
// would cost every start the matching of its rules against each widget (tens of
// milliseconds and about a mebibyte). The main window's controls are recognised by their
// object names (pnlPreview, btnStart); build/bench/window_shots compares the look of all
// windows pixel by pixel before and after a change.
void applyLookAndFeel(QApplication& application);
