#include "ui/MediaListCommands.h"

#include "media/DroppedFiles.h"
#include "media/ProbeQueue.h"
#include "platform/UserDialogs.h"
#include "ui/AddProgress.h"
#include "ui/MediaGrid.h"
#include "ui/WindowInputBlock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSet>

#include <optional>
#include <thread>

QString addDialogTitle()
{
    return QCoreApplication::translate("MediaListCommands", "Select Files To Convert...");
}

QString addDialogFilter()
{
    return QCoreApplication::translate("MediaListCommands", "Any file (*.*) (*)");
}

namespace {

// A folder walk that takes longer than this shows its dialog.
constexpr int kShowWalkProgressAfterMs = 500;

// The files in the list, by canonical path, for the duplicate test.
QSet<QString> listedFiles(const MediaGrid& grid)
{
    QSet<QString> listed;
    for (int row = 1; row <= grid.lastRow(); ++row) {
        const QString& path = grid.file(row).path;
        if (!path.isEmpty())
            listed.insert(canonicalPath(path));
    }
    return listed;
}

// The one message that sums up the non-media files found in dropped folders.
QString skippedInFoldersText(int count)
{
    if (count == 1)
        return QCoreApplication::translate(
            "MediaListCommands", "1 file was skipped because it is not a media file.");
    return QCoreApplication::translate(
        "MediaListCommands", "%1 files were skipped because they are not media files.")
        .arg(count);
}

void warn(UserDialogs& dialogs, QWidget* owner, const QString& text)
{
    dialogs.showMessage(owner, QCoreApplication::translate("MediaListCommands", "Warning"), text,
        MessageIcon::Warning);
}

QWidget* windowOf(MediaGrid& grid, QWidget* owner)
{
    return owner ? owner->window() : grid.window();
}

// Walks dropped folders on a worker thread while the window goes on repainting. A walk that
// takes longer than a moment (a drop of a whole disk, say) shows a dialog whose Cancel ends
// the walk and drops nothing. Nothing when cancelled.
std::optional<std::vector<DroppedFile>> expandWhileWindowPaints(
    QWidget* owner, const QStringList& paths)
{
    std::vector<DroppedFile> files;
    QEventLoop waiting;
    QProgressDialog dialog(QCoreApplication::translate(
                               "MediaListCommands", "Looking for files in the dropped folders..."),
        QCoreApplication::translate("MediaListCommands", "Cancel"), 0, 0, owner);
    dialog.setObjectName(QStringLiteral("folderWalkProgress"));
    dialog.setWindowTitle(QCoreApplication::translate("MediaListCommands", "Adding Files"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(kShowWalkProgressAfterMs);
    dialog.setValue(0); // starts the dialog's clock
    std::jthread walker([&](std::stop_token stop) {
        files = expandDroppedPaths(paths, stop);
        // A quit posted before exec() starts is delivered by exec() and ends it.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QObject::connect(&dialog, &QProgressDialog::canceled, &waiting, [&] { walker.request_stop(); });
    waiting.exec();
    walker.join();
    if (dialog.wasCanceled())
        return std::nullopt;
    return files;
}

int addFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner,
    const std::vector<DroppedFile>& files, const MediaProber& inspector)
{
    if (files.empty())
        return 0;
    const WindowInputBlock block(windowOf(grid, owner));
    QSet<QString> listed = listedFiles(grid);
    QStringList paths;
    paths.reserve(static_cast<qsizetype>(files.size()));
    for (const DroppedFile& file : files)
        paths << file.path;
    ProbeQueue queue(paths, inspector);
    AddProgress progress(owner, queue, paths.size());
    int added = 0;
    int skippedInFolders = 0;
    for (const DroppedFile& file : files) {
        std::optional<ProbeOutcome> outcome = progress.next();
        if (!outcome)
            break;
        if (listed.contains(outcome->canonicalPath)) {
            progress.showMessage([&] { warn(dialogs, owner, alreadyListedText() + file.path); });
        } else if (!outcome->file && file.insideFolder) {
            ++skippedInFolders;
        } else if (!outcome->file) {
            progress.showMessage([&] { warn(dialogs, owner, notRecognisedText() + file.path); });
        } else {
            grid.writeMediaRow(std::move(*outcome->file));
            listed.insert(outcome->canonicalPath);
            ++added;
        }
        progress.advance();
    }
    if (skippedInFolders > 0)
        progress.showMessage([&] { warn(dialogs, owner, skippedInFoldersText(skippedInFolders)); });
    return added;
}

} // namespace

int addChosenFiles(
    MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const MediaProber& inspector)
{
    const QStringList paths = dialogs.chooseFilesToOpen(owner, addDialogTitle(), addDialogFilter());
    return addFiles(grid, dialogs, owner, paths, inspector);
}

int addFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const QStringList& paths,
    const MediaProber& inspector)
{
    std::vector<DroppedFile> files;
    files.reserve(paths.size());
    for (const QString& path : paths)
        files.push_back({path, false});
    return addFiles(grid, dialogs, owner, files, inspector);
}

int addDroppedFiles(MediaGrid& grid, UserDialogs& dialogs, QWidget* owner, const QStringList& paths,
    const MediaProber& inspector)
{
    if (paths.isEmpty())
        return 0;
    std::optional<std::vector<DroppedFile>> files;
    {
        const WindowInputBlock block(windowOf(grid, owner));
        files = expandWhileWindowPaints(owner, paths);
    }
    return files ? addFiles(grid, dialogs, owner, *files, inspector) : 0;
}

void removeSelectedRows(MediaGrid& grid)
{
    const auto [top, bottom] = grid.selectedListRows();
    if (top <= 0 || bottom < top)
        return;
    // Each removal moves the following rows up, so the range goes row by row at its top.
    for (int removed = 0; removed <= bottom - top; ++removed)
        grid.deleteListRow(top);
}
