#pragma once

class QApplication;

// One look for every window: the Fusion style with the program's palette and style sheet.
void ApplyLookAndFeel(QApplication& application);
