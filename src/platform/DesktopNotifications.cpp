#include "platform/DesktopNotifications.h"

#include "platform/DesktopEntry.h"

#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

DesktopNotifications::DesktopNotifications(QDBusConnection bus) : bus_(std::move(bus)) {}

void DesktopNotifications::notify(const QString& summary, const QString& body)
{
    if (!bus_.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntryId}};
    constexpr int kServerDefaultTimeout = -1;
    call << QGuiApplication::applicationDisplayName() << 0u << kDesktopEntryId << summary << body
         << QStringList() << hints << kServerDefaultTimeout;
    bus_.send(call);
}
