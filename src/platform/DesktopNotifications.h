#pragma once

#include <QDBusConnection>
#include <QString>

// Desktop notifications through the notification service of the session bus
// (org.freedesktop.Notifications). Sending never waits for the service: the call goes out
// without asking for a reply, so a missing service or a missing bus costs nothing and shows
// nothing.
class DesktopNotifications {
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    void notify(const QString& summary, const QString& body);

private:
    QDBusConnection bus_;
};
