// Every kind of name and file a user can pick, through the Add command of the main window:
// each is listed exactly as named or refused with the exact warning, and a run hands each
// listed name to the encoder whole.
#include "HostileProgram.h"

#include "support/MediaFixtures.h"
#include "support/MediaListRows.h"
#include "ui/MediaGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString notRecognised = QStringLiteral("Could not recognize file format.\n\r");
const QString alreadyListed = QStringLiteral("File is already in list.\n\r");

class MediaNames : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        clipFolder = new QTemporaryDir;
        ASSERT_TRUE(fixtures::makeVideo(clip(), 0.5));
    }
    static void TearDownTestSuite()
    {
        delete clipFolder;
        clipFolder = nullptr;
    }
    static QString clip() { return clipFolder->filePath(QStringLiteral("clip.mp4")); }

    void SetUp() override { program.start(); }
    // Names that are not UTF-8 are out of QTemporaryDir's reach.
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(folder.path()).toStdString(), ignored);
    }

    // A copy of the clip under the given raw file name bytes; returns the path as Qt names it.
    QString copyNamed(const QByteArray& name)
    {
        const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
        std::error_code error;
        std::filesystem::copy_file(
            QFile::encodeName(clip()).toStdString(), path.toStdString(), error);
        EXPECT_FALSE(error) << error.message() << " for " << name.toStdString();
        return QFile::decodeName(path);
    }

    QStringList listed() const
    {
        QStringList paths;
        for (int row = 1; row <= controls().sgMedia->lastRow(); ++row)
            paths << controls().sgMedia->file(row).path;
        return paths;
    }

    MainWindow& window() const { return const_cast<HostileProgram&>(program).window(); }

    MainWindowControls controls() const { return MainWindowControls(window()); }

    static inline QTemporaryDir* clipFolder = nullptr;
    QTemporaryDir folder;
    QTemporaryDir targets;
    HostileProgram program;
};

// Every byte a Linux file name may hold besides '/' and NUL, one awkward name each.
QList<QByteArray> awkwardNames()
{
    QList<QByteArray> names;
    for (char byte = 0x01; byte <= 0x1f; ++byte)
        names << "control " + QByteArray(1, byte) + " byte.mp4";
    for (const char* name : {"double \"quote\".mp4", "single 'quote'.mp4", "back\\slash.mp4",
             "dollar $HOME.mp4", "back `tick`.mp4", "star *.mp4", "question ?.mp4", "pipe |.mp4",
             "semi;colon.mp4", "amper&sand.mp4", "less <than.mp4", "greater> than.mp4",
             " leading space.mp4", "trailing space.mp4 ", "   .mp4", "two  inner  spaces.mp4",
             "new\nline.mp4", "carriage\rreturn.mp4", "-i.mp4", "--help.mp4", "%s %n %x.mp4",
             "~tilde.mp4", "#hash.mp4", "!bang.mp4", "{brace}[bracket](paren).mp4", ".hidden.mp4",
             "no extension", "many.dots.in.name.mp4", "ends with a dot.", "..mp4",
             "Überraschung – 映画 – фильм.mp4", "emoji 🎬.mp4", "right-to-left \u202e4pm.exe",
             "combining e\xcc\x81.mp4", "nbsp\xc2\xa0space.mp4"}) {
        names << QByteArray(name);
    }
    names << QByteArray(250, 'n') + ".mp4"; // the longest name a file system takes
    return names;
}

TEST_F(MediaNames, AwkwardNamesAreListedExactlyAndReachTheEncoderWhole)
{
    QStringList paths;
    for (const QByteArray& name : awkwardNames())
        paths << copyNamed(name);

    program.add(paths);

    EXPECT_TRUE(program.messageTexts().isEmpty()) << program.messageTexts().join('|').toStdString();
    ASSERT_EQ(listed(), paths);

    // The encoder records its arguments, a NUL after each and one more after the job's last,
    // and writes its target.
    const QString argvFile = folder.filePath("argv");
    program.writeEncoderScript("for a in \"$@\"; do printf '%s\\0' \"$a\"; done >> '"
        + argvFile.toUtf8() + "'; printf '\\0' >> '" + argvFile.toUtf8()
        + "'; for last; do :; done; printf converted > \"$last\"");
    program.convert(targets.path());

    EXPECT_EQ(program.messageTexts(), QStringList{"Conversion has been completed successfully."});
    EXPECT_EQ(listed(), QStringList{QString()});
    const QList<QByteArray> fields = hostile::readBytes(argvFile).split('\0');
    QList<QList<QByteArray>> jobs{{}};
    for (qsizetype i = 0; i + 1 < fields.size(); ++i) {
        if (fields[i].isEmpty())
            jobs.append(QList<QByteArray>());
        else
            jobs.last().append(fields[i]);
    }
    jobs.removeLast();
    ASSERT_EQ(jobs.size(), paths.size());
    for (qsizetype job = 0; job < jobs.size(); ++job) {
        const QString source = paths[job];
        SCOPED_TRACE(source.toStdString());
        ASSERT_GE(jobs[job].size(), 3);
        EXPECT_EQ(jobs[job][0], "-i");
        EXPECT_EQ(jobs[job][1], QFile::encodeName(source));
        QString base = QFileInfo(source).fileName();
        if (base.contains(u'.'))
            base.truncate(base.lastIndexOf(u'.'));
        const QString target
            = targets.path() + u'/' + base + u'.' + controls().cbExt->currentText();
        // The encoder writes under the target's own name in the run's private folder
        // inside the target folder; the file is then renamed into place.
        const QFileInfo written(QFile::decodeName(jobs[job].last()));
        EXPECT_EQ(written.fileName(), QFileInfo(target).fileName());
        EXPECT_EQ(written.dir().dirName().left(9), ".pellora-");
        EXPECT_EQ(written.dir().absolutePath(), targets.path() + u'/' + written.dir().dirName());
        EXPECT_EQ(hostile::readBytes(target), "converted");
    }
}

// A name that is not valid UTF-8 cannot be told to Qt exactly: the picker gives its
// replacement characters, which name no file, and the file is refused by that name.
TEST_F(MediaNames, NamesThatAreNotUtf8AreListedOnlyWhenTheyRoundTrip)
{
    for (const QByteArray& name :
        {QByteArray("latin1 caf\xe9.mp4"), QByteArray("bare \xff\xfe.mp4"),
            QByteArray("cut \xe6\x98.mp4"), QByteArray("overlong \xc0\xaf.mp4")}) {
        SCOPED_TRACE(name.toHex().toStdString());
        program.dialogs.messages.clear();
        controls().sgMedia->clearList();
        const QString path = copyNamed(name);
        program.add({path});
        const bool roundTrips = QFile::encodeName(path).endsWith(name);
        if (roundTrips) {
            EXPECT_EQ(listed(), QStringList{path});
            EXPECT_TRUE(program.messageTexts().isEmpty());
        } else {
            EXPECT_EQ(program.messageTexts(), QStringList{notRecognised + path});
            EXPECT_EQ(listed(), QStringList{QString()});
        }
    }
}

// Files that are no media however they are named, and files that are media but odd.
struct FileCase {
    const char* label;
    std::function<QString(const QString& folder, const QString& clip)> make;
    bool listed;
    const char* sizeText; // the Size cell of a listed file; nullptr: the file's own size
};

void PrintTo(const FileCase& fileCase, std::ostream* out)
{
    *out << fileCase.label;
}

// Makes the file if needed and sets its size; the new part takes no space on disk.
QString sparse(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(size) ? path : QString();
}

QString copied(const QString& from, const QString& to)
{
    return QFile::copy(from, to) ? to : QString();
}

const FileCase fileCases[] = {
    {"fifo",
        [](const QString& folder, const QString&) {
            const QString path = folder + "/pipe.mp4";
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
        },
        false, nullptr},
    {"directory",
        [](const QString& folder, const QString&) {
            QDir(folder).mkdir("folder.mp4");
            return folder + "/folder.mp4";
        },
        false, nullptr},
    {"dangling_link",
        [](const QString& folder, const QString&) {
            QFile::link(folder + "/nowhere.mp4", folder + "/dangling.mp4");
            return folder + "/dangling.mp4";
        },
        false, nullptr},
    {"link_loop",
        [](const QString& folder, const QString&) {
            QFile::link(folder + "/loop.mp4", folder + "/loop.mp4");
            return folder + "/loop.mp4";
        },
        false, nullptr},
    {"link_to_a_device",
        [](const QString& folder, const QString&) {
            QFile::link("/dev/urandom", folder + "/random.mp4");
            return folder + "/random.mp4";
        },
        false, nullptr},
    {"sparse_4_gib_of_nothing",
        [](const QString& folder, const QString&) {
            return sparse(folder + "/zeros.mp4", qint64(4) << 30);
        },
        false, nullptr},
    {"media_grown_past_4_gib",
        [](const QString& folder, const QString& clip) {
            const QString path = copied(clip, folder + "/long recording.mp4");
            return path.isEmpty() ? path : sparse(path, (qint64(4) << 30) + 1);
        },
        true, "4294967297"},
    {"link_to_media",
        [](const QString& folder, const QString& clip) {
            QFile::link(clip, folder + "/link.mp4");
            return folder + "/link.mp4";
        },
        true, nullptr},
    {"proc_file",
        [](const QString&, const QString&) { return QStringLiteral("/proc/self/status"); }, false,
        nullptr},
};

class MediaFile : public MediaNames, public ::testing::WithParamInterface<FileCase> { };

TEST_P(MediaFile, IsListedExactlyOrRefusedWithTheWarning)
{
    const QString path = GetParam().make(folder.path(), clip());
    ASSERT_FALSE(path.isEmpty());

    program.add({path});

    if (GetParam().listed) {
        EXPECT_TRUE(program.messageTexts().isEmpty())
            << program.messageTexts().join('|').toStdString();
        ASSERT_EQ(listed(), QStringList{path});
        const QString size = GetParam().sizeText ? QString::fromLatin1(GetParam().sizeText)
                                                 : QString::number(QFileInfo(path).size());
        EXPECT_EQ(listRows::cellText(*controls().sgMedia, MediaGrid::FileSize, 1), size);
    } else {
        EXPECT_EQ(program.messageTexts(), QStringList{notRecognised + path});
        EXPECT_EQ(listed(), QStringList{QString()}) << "the placeholder row only";
    }
    // Added a second time, a listed file is a duplicate and a refused one is refused again.
    program.dialogs.messages.clear();
    program.add({path});
    EXPECT_EQ(program.messageTexts(),
        QStringList{(GetParam().listed ? alreadyListed : notRecognised) + path});
}

INSTANTIATE_TEST_SUITE_P(Add, MediaFile, ::testing::ValuesIn(fileCases),
    [](const auto& info) { return std::string(info.param.label); });

// A listed file that is no longer a regular file when Start is pressed is passed over: no
// job, no hang, and it stays in the list.
struct ChangeCase {
    const char* label;
    std::function<void(const QString& path)> change;
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.label;
}

class ChangedBeforeStart : public MediaNames, public ::testing::WithParamInterface<ChangeCase> { };

TEST_P(ChangedBeforeStart, IsPassedOverAndStaysListed)
{
    const QString changed = copied(clip(), folder.filePath("changed.mp4"));
    const QString kept = copied(clip(), folder.filePath("kept.mp4"));
    program.add({changed, kept});
    ASSERT_EQ(listed(), QStringList({changed, kept}));
    QFile::remove(changed);
    GetParam().change(changed);
    program.writeEncoderScript("for last; do :; done; printf converted > \"$last\"");

    program.convert(targets.path());

    EXPECT_EQ(program.messageTexts(), QStringList{"Conversion has been completed successfully."});
    EXPECT_EQ(listed(), QStringList{changed});
    EXPECT_FALSE(QFileInfo::exists(targets.filePath("changed.mp4")));
    EXPECT_EQ(hostile::readBytes(targets.filePath("kept.mp4")), "converted");
}

INSTANTIATE_TEST_SUITE_P(Start, ChangedBeforeStart,
    ::testing::Values(ChangeCase{"removed", [](const QString&) {}},
        ChangeCase{"became_a_fifo",
            [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }},
        ChangeCase{"became_a_directory", [](const QString& path) { QDir().mkdir(path); }},
        ChangeCase{"became_a_link_to_a_device",
            [](const QString& path) { QFile::link("/dev/zero", path); }}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
