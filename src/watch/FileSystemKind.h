#pragma once

#include <QString>

// The name of the file system a folder lies on ("nfs", "smb", "cifs", "fuse") when it is one
// whose changes made elsewhere (on the server, by the FUSE program) send no inotify events,
// so that the folder has to be polled; empty for any other, or when the folder cannot be
// looked at.
QString eventlessFileSystem(const QString& folder);
