#pragma once

#include <QMultiHash>
#include <QString>
#include <QStringList>

// The sources of a run, looked up by the names under which a target could reach one of them.
// One file can have several names: a case-insensitive file system (an exFAT camera card, an
// NTFS or SMB share, a case-folding ext4 folder) takes "MVI_0001.mp4" for "MVI_0001.MP4",
// and a bind mount shows one folder at two paths. Neither comparing paths nor comparing
// device and inode numbers settles it (exFAT through FUSE gives each spelling its own inode
// number), so the candidates are the sources whose name, or whose resolved name, equals the
// target's name ignoring case; clearOldTarget then asks the file system itself.
// A source reached through a link to a file is a candidate under the link's own name and the
// file's; the file system test then watches the link's name in its folder.
class SourceNames {
public:
    explicit SourceNames(const QStringList& sources = {});

    // The sources that the target path might be another name of.
    QStringList candidatesFor(const QString& target) const;

private:
    QMultiHash<QString, QString> byFoldedName_;
};

enum class TargetClearance {
    Clear,    // nothing is at the target's name now
    IsSource, // the target is a listed source: it was left exactly as it was
    Blocked,  // something is there that cannot be removed (a folder, say)
};

// Clears the way for a job's target: a file (or link) at that name is moved aside under a
// temporary name first. If a candidate source stopped resolving then, the target was that
// source: it is moved back under the source's own name and nothing is deleted. Otherwise
// the moved-aside file is deleted. Holds on every file system, whatever its case rules.
TargetClearance clearOldTarget(const QString& target, const SourceNames& sources);
