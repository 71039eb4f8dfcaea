// Files named on the command line: how arguments become paths, and that they are added to
// the list as a drop adds them.
#include "support/MainWindowHarness.h"
#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"

#include "ui/CommandLineFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommandLineFiles, ArgumentsBecomeAbsolutePathsAndOtherUrlsAreLeftOut)
{
    const struct {
        const char* argument;
        const char* expected; // nullptr: left out
    } cases[] = {
        {"clip.mkv", "/home/ann/Videos/clip.mkv"},
        {"../Music/a song.wav", "/home/ann/Music/a song.wav"},
        {"/srv/media/./film.mp4", "/srv/media/film.mp4"},
        {"file:///tmp/with%20space.ogg", "/tmp/with space.ogg"},
        {"file://localhost/tmp/local.ogg", "/tmp/local.ogg"},
        {"file://fileserver/share/remote.ogg", nullptr},
        {"-dash.mkv", "/home/ann/Videos/-dash.mkv"},
        {"c:d.wav", "/home/ann/Videos/c:d.wav"},
        {"odd://name/x.wav", nullptr},
        {"https://example.org/clip.mp4", nullptr},
        {"sub/x://y.wav", "/home/ann/Videos/sub/x:/y.wav"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The first element stands for the program name, so at most the second one becomes a file.
        const QStringList files
            = filesFromCommandLine({"pellora-media-converter", c.argument}, "/home/ann/Videos");
        const QStringList expected = c.expected ? QStringList{c.expected} : QStringList{};
        EXPECT_EQ(files, expected) << c.argument;
    }
}

// "album" is named first, so its track comes before song.wav. Its notes.txt is not listed but
// counted in the one skip message.
TEST(CommandLineFiles, AreAddedAsIfDroppedInTheirOrder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(fixtures::makeAudio(folder.filePath("song.wav"), 1));
    ASSERT_TRUE(QDir().mkpath(folder.filePath("album")));
    ASSERT_TRUE(fixtures::makeAudio(folder.filePath("album/track.wav"), 1));
    ASSERT_TRUE(fixtures::writeFile(folder.filePath("album/notes.txt"), "text\n"));
    MainWindowHarness harness;

    harness.window().addFilesFromOutside(
        filesFromCommandLine({"pellora-media-converter", "album", "song.wav"}, folder.path()));

    EXPECT_EQ(runs::listedFiles(harness.window()),
        QStringList({folder.filePath("album/track.wav"), folder.filePath("song.wav")}));
    // Exactly one message: the count of non-media files found while walking the folder.
    ASSERT_EQ(harness.dialogs.messages.size(), 1);
    EXPECT_EQ(
        harness.dialogs.messages[0].text, "1 file was skipped because it is not a media file.");
}

} // namespace
