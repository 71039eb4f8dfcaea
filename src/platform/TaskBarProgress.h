#pragma once

// The progress shown on the program's task bar entry, where the desktop supports it: the
// com.canonical.Unity.LauncherEntry signal on the session bus, which KDE Plasma, Unity and
// several docks read. A signal has no answer, so nothing waits, and a desktop that does not
// listen (or a missing bus) simply shows nothing. The bus is reached at the first signal.

// fraction from 0 to 1.
void showTaskBarProgress(double fraction);
void hideTaskBarProgress();
