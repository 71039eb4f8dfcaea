#pragma once

#include <QString>

// Shows a desktop notification through the notification service of the session bus
// (org.freedesktop.Notifications), naming the program's desktop entry. Never waits for the
// service: the call goes out without asking for a reply, so a missing service or a missing
// bus costs nothing and shows nothing. The bus is reached at the first message sent.
void sendDesktopNotification(const QString& summary, const QString& body);
