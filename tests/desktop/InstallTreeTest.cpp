// The installed program: `cmake --install` of this build into a fresh prefix gives the
// program in bin/ (finding its folder with the catalogue and the encoder link), the desktop
// entry, the AppStream data and the icons, and the freedesktop validators accept them.
#include "support/MediaFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ProcessResult {
    bool ran = false;
    int exitCode = -1;
    QString output;
};

// Runs a program to its end, with its output and errors merged into one text. ran is false if the
// program could not start, did not finish within 240 seconds, or crashed. exitCode and output are
// read in every case.
ProcessResult runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProcessResult result;
    result.ran = process.waitForStarted() && process.waitForFinished(240000)
        && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

const QString appId = QStringLiteral(PELLORA_APP_ID);

class InstallTree : public ::testing::Test {
protected:
    // The install runs once for the whole suite, into a temporary prefix, and every test reads
    // from there.
    static void SetUpTestSuite()
    {
        prefix = new QTemporaryDir;
        const ProcessResult install = runProgram(QStringLiteral(CMAKE_COMMAND),
            {"--install", PELLORA_BINARY_DIR, "--prefix", prefix->path()});
        // A failed install stops the setup and prints cmake's output.
        ASSERT_TRUE(install.ran && install.exitCode == 0) << install.output.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete prefix;
        prefix = nullptr;
    }
    static QString installed(const QString& relative) { return prefix->filePath(relative); }
    static inline QTemporaryDir* prefix = nullptr;

    QString desktopFile() { return installed("share/applications/" + appId + ".desktop"); }
    // Returns the text after "key=" on the first line that starts with it, or an empty string when
    // there is none. Localised keys such as Name[de]= do not match, because the equals sign must
    // follow the key directly.
    QString entryValue(const QString& key)
    {
        QFile file(desktopFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.mid(key.size() + 1));
        }
        return {};
    }
};

TEST_F(InstallTree, TheProgramInBinFindsItsFolder)
{
    const QFileInfo program(installed("bin/pellora-media-converter"));
    ASSERT_TRUE(program.exists());
    // The path is made canonical first, so if bin holds a link, the folder found is the real
    // program folder.
    const QString folder = QFileInfo(program.canonicalFilePath()).absolutePath();
    EXPECT_TRUE(QFileInfo(program.canonicalFilePath()).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(folder + "/presets.xml"));
    // Engine.dll next to the program must resolve to the same file as the build's encoder.
    EXPECT_EQ(QFileInfo(folder + "/Engine.dll").canonicalFilePath(),
        QFileInfo(PELLORA_FFMPEG).canonicalFilePath());
}

TEST_F(InstallTree, TheDesktopEntryIsValidAndNamesTheProgram)
{
    const ProcessResult check = runProgram("desktop-file-validate", {desktopFile()});
    ASSERT_TRUE(check.ran) << "desktop-file-validate (desktop-file-utils) is needed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    // Warnings also fail the test, because any output at all is counted.
    EXPECT_TRUE(check.output.isEmpty()) << check.output.toStdString();

    EXPECT_EQ(entryValue("Name"), "Pellora Media Converter");
    EXPECT_EQ(entryValue("GenericName"), "Media Converter");
    EXPECT_EQ(entryValue("Categories"), "AudioVideo;Video;Audio;Qt;");
    EXPECT_EQ(entryValue("Exec"), "pellora-media-converter %F");
    EXPECT_EQ(entryValue("Icon"), appId);
}

// The kinds of file the fixtures make are the kinds a file manager offers to open with us.
TEST_F(InstallTree, TheEntryOpensTheMediaTheProgramReads)
{
    // SkipEmptyParts drops the empty part after the trailing semicolon.
    const QStringList types = entryValue("MimeType").split(u';', Qt::SkipEmptyParts);
    QTemporaryDir media;
    const struct {
        const char* name;
        bool video;
    } files[] = {{"clip.mp4", true}, {"clip.mkv", true}, {"clip.avi", true}, {"clip.mov", true},
        {"clip.webm", true}, {"clip.mpg", true}, {"clip.ts", true}, {"clip.ogv", true},
        {"tone.wav", false}, {"tone.mp3", false}, {"tone.flac", false}, {"tone.ogg", false},
        {"tone.m4a", false}, {"tone.opus", false}, {"tone.aiff", false}};
    const QMimeDatabase mimeDatabase;
    for (const auto& file : files) {
        const QString path = media.filePath(file.name);
        ASSERT_TRUE(file.video ? fixtures::makeVideo(path, 0.5) : fixtures::makeAudio(path, 0.5))
            << file.name;
        const QMimeType type = mimeDatabase.mimeTypeForFile(path);
        // Aliases are included, so an entry that lists another name for the same type still
        // counts.
        QStringList names = type.aliases();
        names << type.name();
        const bool listed = std::any_of(
            names.begin(), names.end(), [&](const QString& name) { return types.contains(name); });
        EXPECT_TRUE(listed) << file.name << " is " << type.name().toStdString();
    }
}

TEST_F(InstallTree, TheAppStreamDataIsValidAndDescribesTheProgram)
{
    const QString metainfo = installed("share/metainfo/" + appId + ".metainfo.xml");
    const ProcessResult check = runProgram("appstreamcli", {"validate", "--no-net", metainfo});
    ASSERT_TRUE(check.ran) << "appstreamcli (appstream) is needed";
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

    QFile file(metainfo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // These are plain text searches for key elements; the XML structure itself is left to the
    // validator above.
    for (const char* part : {"<description>", "<screenshot type=\"default\">", "<image>",
             "<project_license>GPL-3.0-or-later</project_license>",
             "<launchable type=\"desktop-id\">" PELLORA_APP_ID ".desktop</launchable>"})
        EXPECT_TRUE(text.contains(part)) << part;
}

TEST_F(InstallTree, TheLicenseIsWhereDebianKeepsLicenses)
{
    QFile installedLicense(installed("share/doc/pellora-media-converter/LICENSE"));
    QFile sourceLicense(QStringLiteral(PELLORA_SOURCE_DIR "/LICENSE"));
    ASSERT_TRUE(installedLicense.open(QIODevice::ReadOnly));
    ASSERT_TRUE(sourceLicense.open(QIODevice::ReadOnly));
    const QByteArray text = installedLicense.readAll();
    EXPECT_EQ(text, sourceLicense.readAll());
    EXPECT_TRUE(text.contains("GNU GENERAL PUBLIC LICENSE") && text.contains("Version 3"));
}

TEST_F(InstallTree, TheIconsAreInTheHicolorThemeAtEverySize)
{
    EXPECT_TRUE(
        QFileInfo::exists(installed("share/icons/hicolor/scalable/apps/" + appId + ".svg")));
    // Each size is loaded from its own folder, and every one must be square at exactly that size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(installed(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + appId + ".png"));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        EXPECT_TRUE(icon.hasAlphaChannel()) << size;
        // The mark's blue fills the middle; the corners outside its rounded square are clear.
        EXPECT_GT(qBlue(icon.pixel(size / 2, size / 8)), 150) << size;
        // The top-left corner pixel must be fully transparent.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
    }
}

} // namespace
