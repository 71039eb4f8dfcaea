#pragma once

#include "engine/BatchEngine.h"
#include "watch/FileStamp.h"
#include "watch/WatchPlan.h"
#include "watch/WatchState.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

class FolderChanges;
class InotifyFolders;
class MediaProber;
class PollingFolders;
class SettleQueue;

// Watches folders and converts each media file that is there at the start or arrives later,
// once per content, with the batch engine: one run of one file per conversion, up to the
// plan's number at once. A file is taken when it has been closed after writing (or moved
// in) and then stood still for the settle time; ignored names, the program's own targets,
// log and move folder are left alone. What was converted, or failed, is remembered in the
// state file, so that a restart redoes nothing and a file is converted again (its earlier
// output replaced) only when it comes back with another size or modification time.
// Runs on the event loop until stop().
class FolderWatch final : public QObject {
    Q_OBJECT
public:
    // Why a file was looked at and not converted.
    enum class SkipReason {
        ConvertedBefore, // its content was converted before
        FailedBefore,    // its content failed before: it waits for a change
        NotMedia,
        Gone, // it went before its conversion started
    };

    FolderWatch(WatchPlan plan, const MediaProber& prober, QObject* parent = nullptr);
    ~FolderWatch() override; // aborts running conversions

    // Loads the state, starts watching and looks at the files already there. False when no
    // folder can be watched (problem() has said why).
    bool start();

    // Ends the watch: no file is taken any more, every running encoder is asked to end (its
    // part-written target removed, its file not remembered, so that it is converted at the
    // next start); stopped() follows once they have ended.
    void stop();

    // Ends every encoder now and waits for them; stopped() follows.
    void abort();

    const WatchState& state() const { return state_; }

signals:
    // method is "inotify" or "polling"; fileSystem names a file system without change
    // events, when that is why the folder is polled.
    void watching(const QString& folder, const QString& method, const QString& fileSystem,
        std::chrono::milliseconds pollInterval);
    void arrived(const QString& source);
    void skipped(const QString& source, FolderWatch::SkipReason reason);
    void started(const QString& source, const QString& target);
    // reason: why a conversion failed, empty otherwise.
    void finished(
        const QString& source, const QString& target, JobOutcome outcome, const QString& reason);
    // After a conversion: the source went to destination (action is Trash or Move)...
    void sourceDisposed(
        const QString& source, SourceAfterSuccess::Action action, const QString& destination);
    // ... or stayed where it was, though the plan wanted it gone.
    void sourceKept(const QString& source, const QString& reason);
    void folderLost(const QString& folder);
    void folderBack(const QString& folder);
    void problem(const QString& text);
    void stopped();

private:
    struct Conversion;
    struct Ready {
        QString source;
        FileStamp stamp;
        double seconds = 0;
    };

    bool watchFolders();
    // Forgets every file waiting to settle or to start and closes the watches.
    void stopWatching();
    FolderChanges* changesFor(const QString& folder);
    void connectChanges(FolderChanges* changes);
    void lookAt(const QString& folder);
    // Looks at a file that may be new or changed; an appeared one is announced only once
    // it has settled, since it may still be written.
    void consider(const QString& path);
    void considerAppeared(const QString& path);
    // Whether the file is to be converted as it stands now: false (and skipped() when it was
    // handled before) for ignored names, the program's own files and contents seen before.
    bool isNewContent(const QString& path);
    void takeSettled(const QString& path, const FileStamp& stamp);
    void startMore();
    void launch(const Ready& ready);
    QString chooseTarget(const QString& source, QStringList& taken) const;
    void conversionFinished(Conversion& conversion, JobOutcome outcome);
    void afterSuccess(const Conversion& conversion);
    void remember(const QString& source, const WatchState::Record& record);
    void conversionEnded(Conversion* conversion);
    bool isOwnFile(const QString& path) const;
    bool isSkippedFolder(const QString& path) const;
    bool isConverting(const QString& source) const;

    WatchPlan plan_;
    const MediaProber& prober_;
    WatchState state_;
    std::unique_ptr<SettleQueue> settle_;
    std::unique_ptr<InotifyFolders> inotify_;
    std::unique_ptr<PollingFolders> polling_;
    QList<Ready> queue_;
    std::vector<std::unique_ptr<Conversion>> running_;
    QSet<QString> lookAgain_;   // sources that changed while being converted
    QSet<QString> unannounced_; // appeared files waiting to settle
    QString logPath_;
    QString lastProblem_;
    bool stopping_ = false;
};
