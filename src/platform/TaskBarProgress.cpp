#include "platform/TaskBarProgress.h"

#include "platform/DesktopEntry.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

TaskBarProgress::TaskBarProgress(QDBusConnection bus) : bus_(std::move(bus)) {}

void TaskBarProgress::show(double fraction)
{
    update(std::clamp(fraction, 0.0, 1.0), true);
}

void TaskBarProgress::hide()
{
    update(0.0, false);
}

void TaskBarProgress::update(double fraction, bool visible)
{
    if (!bus_.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/unity/launcherentry/pellora"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    const QVariantMap properties{{QStringLiteral("progress"), fraction},
                                 {QStringLiteral("progress-visible"), visible}};
    signal << QStringLiteral("application://%1.desktop").arg(kDesktopEntryId) << properties;
    bus_.send(signal);
}
