#pragma once

#include <QDBusConnection>

// The progress shown on the program's task bar entry, where the desktop supports it: the
// com.canonical.Unity.LauncherEntry signal on the session bus, which KDE Plasma, Unity and
// several docks read. A signal has no answer, so nothing waits and a desktop that does not
// listen simply shows nothing.
class TaskBarProgress {
public:
    explicit TaskBarProgress(QDBusConnection bus = QDBusConnection::sessionBus());

    // fraction from 0 to 1; shows the progress on the entry.
    void show(double fraction);
    // Takes the progress off the entry.
    void hide();

private:
    void update(double fraction, bool visible);

    QDBusConnection bus_;
};
