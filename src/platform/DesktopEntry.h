#pragma once

#include <QString>

// The program's name on the desktop: the installed .desktop file is <id>.desktop, its icon
// and AppStream component carry the same id, and notifications and task bar progress name
// it so that the desktop can match them to the program's entry.
inline const QString kDesktopEntryId = QStringLiteral(PELLORA_APP_ID);
