#pragma once

// The main window is a plain top-level widget, which assistive tools would be shown as a
// filler pane (the role Qt gives plain widgets). This gives every main window the window
// role instead (a frame on the AT-SPI bus), so that it is announced as the application's
// window. Safe to call any number of times; the first call takes effect.
void exposeMainWindowsAsWindows();
