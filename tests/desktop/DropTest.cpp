// Files and folders dropped on the media list through real drag-and-drop events: what is
// added and in which order, the one message for a folder's non-media files, the refusals
// Add makes, link loops, URLs that are not local files, and drops during a run.
#include "support/EventLoop.h"
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"
#include "support/WaitUntil.h"

#include "ui/MediaGrid.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The outcome of one simulated drag, as seen by the drag source.
struct DragAnswer {
    bool dragAccepted = false; // the drop cursor is shown
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction; // what the source is told the drop did
};

// A drag that enters the list, moves over it and drops the URLs, as the window system
// delivers it.
DragAnswer dragAndDrop(QWidget* list, const QList<QUrl>& urls,
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = list->rect().center();
    DragAnswer answer;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    // QEvent starts out accepted, so each event is set ignored before it is sent. Its accepted
    // flag afterwards then shows only what the list's handler decided.
    enter.ignore();
    QApplication::sendEvent(list, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(list, &move);
    // Both the enter and the move must be accepted for the drag to count as accepted.
    answer.dragAccepted = enter.isAccepted() && move.isAccepted();
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(list, &drop);
    answer.dropAccepted = drop.isAccepted();
    // The action the handler set on the drop, compared with the actions offered in the
    // copy-versus-move test.
    answer.action = drop.dropAction();
    return answer;
}

QList<QUrl> fileUrls(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return urls;
}

// Each message text is this prefix followed by the file's path, so the tests append the path.
const QString notRecognised = QStringLiteral("Could not recognize file format.\n\r");
const QString alreadyListed = QStringLiteral("File is already in list.\n\r");

// The whole suite shares one temporary folder holding a video, an audio file and a text file. Each
// test gets its own fresh window through its own harness.
class Drop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(fixtures::makeVideo(path("film.mkv"), 1));
        ASSERT_TRUE(fixtures::makeAudio(path("song.wav"), 1));
        ASSERT_TRUE(fixtures::writeFile(path("notes.txt"), "not media\n"));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString path(const QString& name) { return folder->filePath(name); }
    static inline QTemporaryDir* folder = nullptr;

    MainWindow& window() { return harness.window(); }

    MainWindowControls controls() { return MainWindowControls(window()); }
    // The events go to the grid's viewport, which is the widget in the scroll area that receives
    // drops.
    QWidget* list() { return controls().sgMedia->viewport(); }
    QStringList listed() { return runs::listedFiles(window()); }
    // Each recorded message is checked to have the Warning caption as it is collected.
    QStringList messageTexts()
    {
        QStringList texts;
        for (const RecordingDialogs::Message& message : harness.dialogs.messages) {
            EXPECT_EQ(message.caption, QStringLiteral("Warning"));
            texts << message.text;
        }
        return texts;
    }
    // Waits until the list and the messages are what the drop should leave.
    void expectAfterDrop(const QStringList& rows, const QStringList& messages)
    {
        // This waits until at least as many messages as expected have arrived, then compares
        // exactly, so an extra message still fails. The result of waitUntil is not checked; a
        // timeout shows up as the mismatch below.
        waitUntil([&] { return listed() == rows && messageTexts().size() >= messages.size(); });
        EXPECT_EQ(listed(), rows);
        EXPECT_EQ(messageTexts(), messages);
    }

    MainWindowHarness harness;
};

TEST_F(Drop, DroppedFilesAreAddedInOrderAfterTheListedOnesAndOtherUrlsAreIgnored)
{
    ASSERT_TRUE(dragAndDrop(list(), fileUrls({path("song.wav")})).dropAccepted);
    expectAfterDrop({path("song.wav")}, {});

    QList<QUrl> urls = fileUrls({path("film.mkv"), path("notes.txt")});
    // The https URL sits between the file URLs and an sftp URL comes near the end. Both are
    // ignored without a message. notes.txt is refused as unrecognised and the second song.wav as
    // already listed, with the messages in drop order.
    urls.insert(1, QUrl(QStringLiteral("https://example.org/clip.mp4")));
    urls << QUrl(QStringLiteral("sftp://host/home/ann/clip.mkv"))
         << QUrl::fromLocalFile(path("song.wav"));
    const DragAnswer answer = dragAndDrop(list(), urls);

    EXPECT_TRUE(answer.dragAccepted);
    EXPECT_TRUE(answer.dropAccepted);
    expectAfterDrop({path("song.wav"), path("film.mkv")},
        {notRecognised + path("notes.txt"), alreadyListed + path("song.wav")});
}

// The list only reads the files: a drop is never taken as a move, after which the source
// would delete them.
TEST_F(Drop, ADropIsTakenAsACopyNeverAsAMove)
{
    // Copy is preferred when it is offered. With only move and link offered, link is taken. With
    // only move offered, the drag is refused at entry.
    const struct {
        Qt::DropActions offered;
        Qt::DropAction taken; // IgnoreAction: refused
    } cases[] = {
        {Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction},
        {Qt::MoveAction | Qt::LinkAction, Qt::LinkAction},
        {Qt::MoveAction, Qt::IgnoreAction},
    };
    for (const auto& c : cases) {
        // Clearing the list first means each case starts empty, so song.wav is never refused as
        // already listed.
        controls().btnClear->click();
        const DragAnswer answer = dragAndDrop(list(), fileUrls({path("song.wav")}), c.offered);
        const bool refused = c.taken == Qt::IgnoreAction;
        EXPECT_EQ(answer.dragAccepted, !refused) << c.offered;
        EXPECT_EQ(answer.dropAccepted, !refused) << c.offered;
        if (!refused) {
            EXPECT_EQ(answer.action, c.taken) << c.offered;
        }
        expectAfterDrop(refused ? QStringList{} : QStringList{path("song.wav")}, {});
    }
    // The dropped file is still in place after every case.
    EXPECT_TRUE(QFileInfo::exists(path("song.wav")));
}

// A drag carrying only a web URL and a drag carrying no URLs are both refused.
TEST_F(Drop, ADragWithoutLocalFilesIsRefused)
{
    for (const QList<QUrl>& urls :
        {QList<QUrl>{QUrl(QStringLiteral("https://example.org/a.mp4"))}, QList<QUrl>{}}) {
        const DragAnswer answer = dragAndDrop(list(), urls);
        EXPECT_FALSE(answer.dragAccepted);
        EXPECT_FALSE(answer.dropAccepted);
    }
    // Lets any queued handling run before the test checks that nothing was added.
    runEventLoopFor(50);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(harness.dialogs.messages.isEmpty());
}

// A tree with media, non-media, hidden files, a FIFO, a broken link, a link back to the
// top (a loop) and links to folders already walked.
TEST_F(Drop, AFolderIsWalkedInNameOrderAndItsNonMediaFilesAreCountedInOneMessage)
{
    // In the expectation, the five skipped files are the three text files, the FIFO and the broken
    // link. The hidden file is neither listed nor counted. The link back to the top and the link
    // to sub add nothing a second time.
    QTemporaryDir drop;
    const QString tree = drop.filePath("tree");
    ASSERT_TRUE(QDir().mkpath(tree + "/sub/deeper"));
    for (const char* name : {"/b.wav", "/sub/deeper/d.wav", "/.hidden.wav"})
        ASSERT_TRUE(QFile::copy(path("song.wav"), tree + name)) << name;
    for (const char* name : {"/a.mkv", "/sub/c.mkv"})
        ASSERT_TRUE(QFile::copy(path("film.mkv"), tree + name)) << name;
    for (const char* name : {"/notes.txt", "/sub/readme.md", "/sub/deeper/cover.jpg.txt"})
        ASSERT_TRUE(fixtures::writeFile(tree + name, "text\n")) << name;
    // 0600 lets only the owner read and write the FIFO. If the walk opened it for reading, it
    // could block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree + "/sub/pipe").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(tree + "/missing", tree + "/broken"));
    ASSERT_TRUE(QFile::link(tree, tree + "/sub/deeper/back to top"));
    ASSERT_TRUE(QFile::link(tree + "/sub", tree + "/z link to sub"));
    ASSERT_TRUE(dragAndDrop(list(), fileUrls({path("song.wav")})).dropAccepted);
    expectAfterDrop({path("song.wav")}, {});
    // The link is made after song.wav is listed and points to it. The walk therefore reports it as
    // already listed, under the link's own path.
    ASSERT_TRUE(QFile::link(path("song.wav"), tree + "/sub/listed song.wav"));

    ASSERT_TRUE(dragAndDrop(list(), fileUrls({tree})).dropAccepted);

    // Order is by name at each level, and sub is walked when its name comes up. So sub/c.mkv and
    // sub/deeper/d.wav follow b.wav.
    expectAfterDrop({path("song.wav"), tree + "/a.mkv", tree + "/b.wav", tree + "/sub/c.mkv",
                        tree + "/sub/deeper/d.wav"},
        {alreadyListed + tree + "/sub/listed song.wav",
            "5 files were skipped because they are not media files."});
}

// With only one non-media file, the message uses the singular wording.
TEST_F(Drop, OneSkippedFileIsNamedInTheSingular)
{
    QTemporaryDir drop;
    ASSERT_TRUE(fixtures::writeFile(drop.filePath("notes.txt"), "text\n"));
    ASSERT_TRUE(QFile::copy(path("song.wav"), drop.filePath("song.wav")));

    ASSERT_TRUE(dragAndDrop(list(), fileUrls({drop.path()})).dropAccepted);

    expectAfterDrop(
        {drop.filePath("song.wav")}, {"1 file was skipped because it is not a media file."});
}

// Each dropped on its own, as Add refuses it when chosen.
TEST_F(Drop, FilesThatAreNotMediaAreRefusedLikeAddRefusesThem)
{
    QTemporaryDir drop;
    const QString fifo = drop.filePath("pipe.mkv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString broken = drop.filePath("broken.wav");
    ASSERT_TRUE(QFile::link(drop.filePath("gone.wav"), broken));
    const QString unreadable = drop.filePath("locked.wav");
    ASSERT_TRUE(QFile::copy(path("song.wav"), unreadable));
    // Only write permission is left, so the owner cannot open the file for reading.
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    // /dev/null is a character device; it is refused like the FIFO.
    QStringList refused{fifo, QStringLiteral("/dev/null"), broken};
    if (::geteuid() != 0) // the superuser reads every file
        refused << unreadable;

    for (const QString& file : refused) {
        // Messages are cleared before each drop, so each one is expected to leave exactly one
        // message.
        harness.dialogs.messages.clear();
        ASSERT_TRUE(dragAndDrop(list(), fileUrls({file})).dropAccepted) << file.toStdString();
        expectAfterDrop({}, {notRecognised + file});
    }
}

TEST_F(Drop, DropsAreRefusedDuringARunAndLeaveTheListAsItIs)
{
    QTemporaryDir work;
    const QString longFile = work.filePath("long.mov");
    ASSERT_TRUE(fixtures::makeLongVideo(longFile, 60));
    ASSERT_TRUE(dragAndDrop(list(), fileUrls({longFile})).dropAccepted);
    expectAfterDrop({longFile}, {});
    runs::chooseFormat(window(), "AVI (MPEG-4, MJPEG)");
    controls().edTarget->setText(work.filePath("out"));

    // Set only once: the guard in the timer means one drop is tried during the run.
    std::optional<DragAnswer> duringRun;
    QStringList listedAfterDrop;
    QTimer dropWhileConverting;
    QObject::connect(&dropWhileConverting, &QTimer::timeout, [&] {
        // The drop waits until the label naming the file being converted ends with long.mov, which
        // shows the run is under way.
        if (duringRun || !controls().lblNow->text().endsWith("long.mov"))
            return;
        duringRun = dragAndDrop(list(), fileUrls({path("film.mkv"), path("song.wav")}));
        runEventLoopFor(50); // an accepted drop would be handled here
        listedAfterDrop = listed();
        // Stopping right after the drop ends the run without converting the whole long file.
        controls().btnStop->click();
    });
    dropWhileConverting.start(20);
    ASSERT_TRUE(runs::startAndWait(window()));

    ASSERT_TRUE(duringRun.has_value());
    EXPECT_FALSE(duringRun->dragAccepted) << "no drop cursor during a run";
    EXPECT_FALSE(duringRun->dropAccepted);
    EXPECT_EQ(listedAfterDrop, QStringList{longFile});
    // After the run, the stopped file has left the list, as converted files do.
    EXPECT_TRUE(listed().isEmpty()) << "the stopped file counts as converted";
    // The run's report is the only message, so the refused drop added none.
    EXPECT_EQ(harness.dialogs.messages.size(), 1) << "only the run's report";
}

} // namespace
