/*
 * Builds one Notify call to the session bus's notification service and sends it without waiting
 * for a reply.
 */
#include "platform/DesktopNotifications.h"

#include "platform/DesktopEntry.h"
#include "platform/ProgramTitle.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

void sendDesktopNotification(const QString& summary, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call
        = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntryId}};
    constexpr int kServerDefaultTimeout = -1;
    // Notify's arguments in order: application name, replaces-id 0 for a new notification, the
    // icon (the desktop entry id), summary, body, no actions, hints, and -1 for the server's own
    // timeout.
    call << programTitle() << 0u << kDesktopEntryId << summary << body << QStringList() << hints
         << kServerDefaultTimeout;
    bus.send(call);
}
