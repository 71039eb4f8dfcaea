/*
 * Sends the task bar progress as a launcher-entry signal on the session bus, with no reply
 * awaited.
 */
#include "platform/TaskBarProgress.h"

#include "platform/DesktopEntry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

namespace {

void sendUpdate(double fraction, bool visible)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connected session bus the update is dropped silently.
    if (!bus.isConnected())
        return;
    QDBusMessage signal
        = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/pellora"),
            QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    const QVariantMap properties{
        {QStringLiteral("progress"), fraction}, {QStringLiteral("progress-visible"), visible}};
    signal << QStringLiteral("application://%1.desktop").arg(kDesktopEntryId) << properties;
    bus.send(signal);
}

} // namespace

void showTaskBarProgress(double fraction)
{
    // Out-of-range values are clamped: 1.3 shows as 1, and -0.2 as 0.
    sendUpdate(std::clamp(fraction, 0.0, 1.0), true);
}

void hideTaskBarProgress()
{
    sendUpdate(0.0, false);
}
