// The Add and Remove commands on a real grid with the real inspector: order of rows and
// warnings, the duplicate test, exact paths, Cancel, and the window while files are added.
#include "ui/MediaListCommands.h"
#include "platform/LibavMediaProber.h"
#include "support/MediaFixtures.h"
#include "support/MediaListRows.h"
#include "support/RecordingDialogs.h"
#include "ui/MediaGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// All tests share one temporary folder of sample files, made once for the suite. Each test builds
// its own window holding a grid and a Remove button, and has its own recording dialogs and
// libavformat inspector.
class MediaListCommands : public testing::Test {
protected:
    // The copies have the same content as the originals but other names, so adding them tests that
    // different paths are listed even when the data match.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(fixtures::makeVideo(media("film.mkv"), 1));
        ASSERT_TRUE(fixtures::makeAudio(media("song.wav"), 1));
        ASSERT_TRUE(QFile::copy(media("film.mkv"), media("second film.mkv")));
        ASSERT_TRUE(QFile::copy(media("song.wav"), media("second song.wav")));
        ASSERT_TRUE(fixtures::writeFile(media("notes.txt"), "not media\n"));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder and every file the tests made in it.
        delete folder;
        folder = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, while folder exists.
    static QString media(const QString& name) { return folder->filePath(name); }

    MediaListCommands()
    {
        // The layout parents the grid and the button to window, so they are destroyed with it. The
        // click counter shows whether input reached the window while files were being added.
        auto* layout = new QVBoxLayout(&window);
        grid = new MediaGrid;
        button = new QPushButton(QStringLiteral("Remove"));
        layout->addWidget(grid);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        window.show();
    }

    int add(const QStringList& paths)
    {
        // Returns the number of files added; any warnings go to the recording dialogs, with window
        // as their parent.
        return addFiles(*grid, dialogs, &window, paths, inspector);
    }

    QStringList listedPaths() const
    {
        QStringList paths;
        for (int row = 1; row <= grid->lastRow(); ++row)
            paths << listRows::cellText(*grid, MediaGrid::FileName, row);
        return paths;
    }

    // Also checks that each recorded message was a warning box captioned "Warning", and returns
    // only the texts.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const RecordingDialogs::Message& message : dialogs.messages) {
            EXPECT_EQ(message.caption, QStringLiteral("Warning"));
            EXPECT_EQ(message.icon, MessageIcon::Warning);
            texts << message.text;
        }
        return texts;
    }

    // Delivers a left-button press and release at the widget's centre through sendEvent, so the
    // widget gets them synchronously, within the running call.
    void click(QWidget* target)
    {
        const QPointF centre = QRectF(target->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, target->mapToGlobal(centre),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, target->mapToGlobal(centre),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    static inline QTemporaryDir* folder = nullptr;
    QWidget window;
    MediaGrid* grid = nullptr;
    QPushButton* button = nullptr;
    int buttonClicks = 0;
    RecordingDialogs dialogs;
    LibavMediaProber inspector;
};

TEST_F(MediaListCommands, AddsInSelectionOrderAndWarnsAtEachRefusedFile)
{
    ASSERT_EQ(add({media("film.mkv")}), 1);
    // The same file written with "/./" in its path: refusing it shows that the duplicate test
    // compares more than the path strings.
    const QString sameFilmOtherName = folder->path() + QStringLiteral("/./film.mkv");

    const int added = add({media("song.wav"), sameFilmOtherName, media("second film.mkv"),
        media("notes.txt"), media("second song.wav")});

    // Five paths are offered; the second spelling of film.mkv and the text file are refused, so 3
    // are added. The warnings quote each path as it was given and follow the order of the
    // selection.
    EXPECT_EQ(added, 3);
    EXPECT_EQ(listedPaths(),
        QStringList({media("film.mkv"), media("song.wav"), media("second film.mkv"),
            media("second song.wav")}));
    EXPECT_EQ(shownTexts(),
        QStringList({"File is already in list.\n\r" + sameFilmOtherName,
            "Could not recognize file format.\n\r" + media("notes.txt")}));
    // Row 3 is the copied film (video: Yes), and row 4 is the copied song (video: No).
    EXPECT_EQ(listRows::cellText(*grid, MediaGrid::Video, 3), QStringLiteral("Yes"));
    EXPECT_EQ(listRows::cellText(*grid, MediaGrid::Video, 4), QStringLiteral("No"));
}

TEST_F(MediaListCommands, TakesALinkToAListedFileAndARepeatedChoiceAsDuplicates)
{
    const QString link = media("link to film.mkv");
    // The folder is shared by the whole suite, so anything left at this path is removed before the
    // link is made.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(media("film.mkv"), link));

    // Both a link to a file listed in the same call and the same path given twice count as
    // duplicates; only the first film.mkv is added.
    EXPECT_EQ(add({media("film.mkv"), link, media("film.mkv")}), 1);

    EXPECT_EQ(listedPaths(), QStringList({media("film.mkv")}));
    EXPECT_EQ(shownTexts(),
        QStringList({"File is already in list.\n\r" + link,
            "File is already in list.\n\r" + media("film.mkv")}));
}

TEST_F(MediaListCommands, ListsNamesThatDifferOnlyInCaseAsTwoFiles)
{
    const QString upper = media("FILM.mkv");
    QFile::remove(upper);
    ASSERT_TRUE(QFile::copy(media("film.mkv"), upper));

    // The two paths differ only in case; both are added and no warning is shown.
    EXPECT_EQ(add({media("film.mkv"), upper}), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MediaListCommands, ListsUnusualPathsExactly)
{
    // These names hold doubled spaces, quotes, a line break, non-ASCII text, a leading dash and
    // shell characters. Each must be listed byte for byte as given.
    const QStringList names{"two  spaces .mkv", "quote's \"here\".mkv", "line\nbreak.mkv",
        "Überraschung – 映画.mkv", "-starts with a dash.mkv", "$HOME and `ls`.mkv"};
    QStringList paths;
    for (const QString& name : names) {
        paths << media(name);
        QFile::remove(paths.last());
        ASSERT_TRUE(QFile::copy(media("film.mkv"), paths.last())) << name.toStdString();
    }

    EXPECT_EQ(add(paths), names.size());

    EXPECT_EQ(listedPaths(), paths);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MediaListCommands, CancelLeavesTheRemainingFilesOut)
{
    // Runs while the warning for notes.txt is up: it finds the window's progress dialog and clicks
    // its Cancel button. Only film.mkv, added before that warning, stays; the two audio files
    // after it are never added.
    dialogs.onMessage = [this] {
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("addProgress"));
        ASSERT_NE(progress, nullptr);
        auto* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        click(cancel);
    };

    EXPECT_EQ(
        add({media("film.mkv"), media("notes.txt"), media("song.wav"), media("second song.wav")}),
        1);

    EXPECT_EQ(listedPaths(), QStringList({media("film.mkv")}));
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(MediaListCommands, ProgressNeverAppearsOverAWarningTheUserIsReading)
{
    bool progressShownOverBox = false;
    // Keeps the event loop running for 900 ms while the warning is shown, then records whether the
    // progress dialog became visible in that time.
    dialogs.onMessage = [&] {
        QElapsedTimer reading;
        reading.start();
        while (reading.elapsed() < 900)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("addProgress"));
        progressShownOverBox = progressShownOverBox || (progress && progress->isVisible());
    };

    EXPECT_EQ(add({media("notes.txt"), media("film.mkv")}), 1);

    EXPECT_FALSE(progressShownOverBox);
}

TEST_F(MediaListCommands, WindowTakesNoInputAndStaysOpenWhileAdding)
{
    bool closed = true;
    // While the warning is up, a click on Remove must not reach the button and close() must
    // refuse. After adding, a click must count again.
    dialogs.onMessage = [&] {
        click(button);
        closed = window.close();
    };

    add({media("notes.txt"), media("film.mkv")});

    EXPECT_EQ(buttonClicks, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    click(button);
    EXPECT_EQ(buttonClicks, 1) << "input must reach the window again after adding";
}

TEST_F(MediaListCommands, EventLoopRunsWhileAdding)
{
    bool adding = false;
    bool timerRanWhileAdding = false;
    // A zero-delay timer can fire only when the event loop runs, so the flag shows whether it
    // fired between adding = true and adding = false.
    QTimer::singleShot(0, [&] { timerRanWhileAdding = adding; });

    adding = true;
    add({media("film.mkv"), media("song.wav")});
    adding = false;

    EXPECT_TRUE(timerRanWhileAdding);
}

TEST_F(MediaListCommands, AddAsksForFilesAndAddsTheChosenOnes)
{
    // The picker returns song then film, and the rows must follow that order, not the order of the
    // names.
    dialogs.filesToOpen = {media("song.wav"), media("film.mkv")};

    EXPECT_EQ(addChosenFiles(*grid, dialogs, &window, inspector), 2);

    EXPECT_EQ(dialogs.lastFilesTitle, QStringLiteral("Select Files To Convert..."));
    EXPECT_TRUE(dialogs.lastFilesFilter.startsWith(QStringLiteral("Any file (*.*) (")));
    EXPECT_EQ(listedPaths(), dialogs.filesToOpen);
}

TEST_F(MediaListCommands, CancelledPickerChangesNothing)
{
    // No files were set for the picker to return, so nothing is added and the list stays empty.
    EXPECT_EQ(addChosenFiles(*grid, dialogs, &window, inspector), 0);

    EXPECT_TRUE(grid->isEmptyList());
}

} // namespace
