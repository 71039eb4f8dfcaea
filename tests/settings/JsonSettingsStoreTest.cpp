// The per-user settings file: typed values, errors that name the value, damaged files set
// aside, unknown members kept, and writes that never leave a broken file.
#include "SettingsFileFixture.h"

#include "platform/SettingsKeys.h"

#include <QDirIterator>
#include <QJsonArray>

#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using SettingsStoreTest = SettingsFileFixture;

const QString mainKey = SettingsKeys::mainKey;

// Runs `action` on the key and returns the name of the one problem it noted; fails the test
// when it noted none, or more than one.
template <typename Action> QString nameInProblem(const SettingsKey& key, Action action)
{
    // Counts the key's problems before and after the action. Any count other than one more adds a
    // failure and returns an empty name, so the caller's comparison fails as well.
    const qsizetype before = key.problems().size();
    action();
    if (key.problems().size() != before + 1) {
        ADD_FAILURE() << "noted " << key.problems().size() - before << " problems, not one";
        return {};
    }
    const SettingsProblem& problem = key.problems().last();
    // The problem text must quote the value's name between single quotes.
    EXPECT_TRUE(problem.text.contains(QLatin1Char('\'') + problem.valueName + QLatin1Char('\'')))
        << problem.text.toStdString();
    return problem.valueName;
}

TEST_F(SettingsStoreTest, ValuesComeBackWithTheirTypesAfterReopening)
{
    // 1<<20 copies of a two-byte UTF-8 character make about 2 MiB. The "/end" suffix shows the
    // tail was not cut off.
    const QString hugeText = QString(1 << 20, QChar(u'é')) + QStringLiteral("/end");
    const QList<QPair<QString, QString>> strings = {{"Empty", ""}, {"Plain", "/home/ann/Videos"},
        {"Marks", "C:\\My \"Documents\"\\Vidéos 日本\n"}, {"Huge", hugeText}};
    const QList<QPair<QString, int>> integers = {{"Zero", 0}, {"MinusOne", -1},
        {"Lowest", std::numeric_limits<int>::min()}, {"Highest", std::numeric_limits<int>::max()}};
    {
        auto key = store.openKey(SettingsKeys::customVideoKey, KeyAccess::ReadWrite);
        ASSERT_TRUE(key);
        for (const auto& [name, text] : strings)
            key->writeString(name, text);
        for (const auto& [name, number] : integers)
            key->writeInteger(name, number);
        key->writeBool("On", true);
        key->writeBool("Off", false);
    }

    // A second store on the same path reads the values from the file, not from the first store's
    // memory.
    JsonSettingsStore reopened(path);
    auto key = reopened.openKey(SettingsKeys::customVideoKey, KeyAccess::Read);
    ASSERT_TRUE(key);
    for (const auto& [name, text] : strings)
        EXPECT_EQ(key->readString(name), text) << name.toStdString();
    for (const auto& [name, number] : integers)
        EXPECT_EQ(key->readInteger(name), number) << name.toStdString();
    EXPECT_EQ(key->readBool("On"), true);
    EXPECT_EQ(key->readBool("Off"), false);

    // In the file: nested keys, strings as JSON strings, booleans as the integers 1 and 0.
    const QJsonObject inFile = keyInFile(SettingsKeys::customVideoKey);
    EXPECT_TRUE(inFile.value("Plain").isString());
    // LongLong shows that true was stored as a JSON integer, not as a JSON boolean or a fraction.
    EXPECT_EQ(inFile.value("On").toVariant().typeId(), QMetaType::LongLong);
    EXPECT_EQ(inFile.value("On").toInteger(), 1);
    EXPECT_EQ(inFile.value("Off").toInteger(), 0);
    EXPECT_EQ(inFile.value("MinusOne").toInteger(), -1);
}

// Which typed reads a stored JSON value must satisfy.
struct StoredValueCase {
    const char* json;
    bool isString;
    bool isInteger;
};

TEST_F(SettingsStoreTest, ReadingAsTheOtherTypeGivesNothingAndNotesAProblemNamingTheValue)
{
    // Integers are 32-bit: 2147483647 and -2147483648 read, one step beyond them does not. Quoted
    // digits stay strings. Fractions, 1e20, booleans, null and arrays are neither type.
    const StoredValueCase cases[] = {
        {R"("text")", true, false},
        {R"("12")", true, false},
        {"12", false, true},
        {"-2147483648", false, true},
        {"2147483647", false, true},
        {"2147483648", false, false},
        {"-2147483649", false, false},
        {"4294967295", false, false},
        {"2.5", false, false},
        {"-0.5", false, false},
        {"1e20", false, false},
        {"true", false, false},
        {"null", false, false},
        {"[1]", false, false},
    };
    for (const StoredValueCase& c : cases) {
        SCOPED_TRACE(c.json);
        writeMainKeyMembers(QByteArray(R"("FrameSize": )") + c.json);
        auto key = store.openKey(mainKey, KeyAccess::Read);
        ASSERT_TRUE(key);
        EXPECT_TRUE(key->valueExists("FrameSize"));
        if (c.isString)
            EXPECT_TRUE(key->readString("FrameSize").has_value());
        else
            EXPECT_EQ(nameInProblem(*key, [&] { EXPECT_FALSE(key->readString("FrameSize")); }),
                "FrameSize");
        if (c.isInteger)
            EXPECT_TRUE(key->readInteger("FrameSize").has_value());
        else
            EXPECT_EQ(nameInProblem(*key, [&] { EXPECT_FALSE(key->readBool("FrameSize")); }),
                "FrameSize");
        // No case is both types, so exactly one of the two reads has failed and left one problem.
        if (c.isString || c.isInteger)
            EXPECT_EQ(key->problems().size(), 1) << "a value of the one type reads as it";
        // A type mismatch is a problem of the value, not of the file.
        EXPECT_TRUE(store.takeStorageProblem().isEmpty());
    }
}

TEST_F(SettingsStoreTest, IntegralNumbersInOtherNotationsReadAsIntegers)
{
    // 1.0 and 1e3 are whole numbers in range, so they read as 1 and 1000. 2.5 and 1e20 do not.
    writeMainKeyMembers(R"("Point": 1.0, "Exponent": 1e3)");
    auto key = store.openKey(mainKey, KeyAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->readInteger("Point"), 1);
    EXPECT_EQ(key->readInteger("Exponent"), 1000);
}

TEST_F(SettingsStoreTest, MissingValuesAndSubkeysAreNotValues)
{
    // A subkey is not a value. A missing value reads as nullopt and notes no problem.
    writeMainKeyMembers(R"("CustomVideo": {"FrameSize": 1})");
    auto key = store.openKey(mainKey, KeyAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->valueExists("CustomVideo"));
    EXPECT_FALSE(key->valueExists("TargetDir"));
    // Missing is no problem: the reader keeps its default.
    EXPECT_EQ(key->readInteger("TargetDir"), std::nullopt);
    EXPECT_EQ(key->readString("CustomVideo"), std::nullopt);
    EXPECT_TRUE(key->problems().isEmpty());
}

TEST_F(SettingsStoreTest, OpeningForALoadWritesNothing)
{
    // Reading from a store whose file is absent creates neither the file nor its folder.
    auto key = store.openKey(SettingsKeys::customAudioKey, KeyAccess::Read);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->valueExists("Bitrate"));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
}

TEST_F(SettingsStoreTest, UnknownKeysAndValuesSurviveASave)
{
    // The file holds members the program never reads: a foreign top-level key, another vendor's
    // key, arrays, null and extra values. The comparison is of parsed objects, so formatting and
    // member order do not matter.
    const QByteArray original = R"({
      "Other": {"list": [1, 2, {"deep": null}], "flag": true},
      "Software": {
        "OtherVendor": {"x": 1.5},
        "Pellora": {"MediaConverter": {
          "Unknown": "keep", "OutputVideo": 0,
          "CustomVideo": {"Extra": "yes", "FrameSize": 7}}}}})";
    // Two writes through two different keys: afterwards the file must equal the original plus
    // exactly three changes.
    writeFile(original);
    {
        auto key = store.openKey(SettingsKeys::customVideoKey, KeyAccess::ReadWrite);
        ASSERT_TRUE(key);
        key->writeInteger("FrameSize", 20);
        key->writeInteger("Bitrate", 300);
    }
    {
        auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
        ASSERT_TRUE(key);
        key->writeString("TargetDir", "/tmp/out");
    }

    // QJsonObject::toObject returns a copy, so each changed level is reassigned into its parent,
    // innermost first.
    QJsonObject expected = QJsonDocument::fromJson(original).object();
    QJsonObject software = expected["Software"].toObject();
    QJsonObject pellora = software["Pellora"].toObject();
    QJsonObject converter = pellora["MediaConverter"].toObject();
    QJsonObject customVideo = converter["CustomVideo"].toObject();
    customVideo["FrameSize"] = 20;
    customVideo["Bitrate"] = 300;
    converter["CustomVideo"] = customVideo;
    converter["TargetDir"] = "/tmp/out";
    pellora["MediaConverter"] = converter;
    software["Pellora"] = pellora;
    expected["Software"] = software;

    EXPECT_EQ(QJsonDocument::fromJson(readBytes(path)).object(), expected);
    EXPECT_TRUE(store.takeStorageProblem().isEmpty());
}

TEST_F(SettingsStoreTest, DamagedFilesAreSetAsideReportedOnceAndReplacedByDefaults)
{
    // Valid JSON padded with spaces until it exceeds maxFileBytes. Size alone makes it count as
    // damaged.
    QByteArray tooBig = R"({"Software": {}})";
    tooBig.append(QByteArray(JsonSettingsStore::maxFileBytes, ' '));
    // Each entry must be treated as damaged. These cover empty and non-JSON input, a cut-off file,
    // trailing text, a root that is not an object, and a key that is not an object.
    const QByteArray damagedFiles[] = {
        "",
        "not json at all",
        R"({"Software": {"Pellora": {"MediaConverter": {"TargetDir": "/x", "OutputVi)",
        R"({"Software": {"Pellora": {"MediaConverter": {"TargetDir": "/x"}}} trailing)",
        "[1, 2]",
        R"("text")",
        R"({"Software": 5})",
        R"({"Software": {"Pellora": {"MediaConverter": ["TargetDir"]}}})",
        tooBig,
    };
    for (const QByteArray& damaged : damagedFiles) {
        SCOPED_TRACE(damaged.left(80).toStdString());
        // Removing the earlier copy lets each round check its own set-aside bytes.
        QFile::remove(path + ".bad");
        writeFile(damaged);
        // A fresh store per round, so the once-per-run report starts anew.
        JsonSettingsStore freshStore(path);

        auto key = freshStore.openKey(mainKey, KeyAccess::Read);
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->valueExists("TargetDir"));
        const QString problem = freshStore.takeStorageProblem();
        EXPECT_TRUE(problem.contains(path + ".bad")) << problem.toStdString();
        EXPECT_EQ(readBytes(path + ".bad"), damaged);

        // Reported once: the next loads find no file and say nothing.
        EXPECT_TRUE(freshStore.openKey(SettingsKeys::customVideoKey, KeyAccess::Read));
        EXPECT_TRUE(freshStore.takeStorageProblem().isEmpty());

        // A write after the set-aside creates a new file holding only the written value. The .bad
        // copy stays as it was.
        auto writeKey = freshStore.openKey(mainKey, KeyAccess::ReadWrite);
        ASSERT_TRUE(writeKey);
        writeKey->writeInteger("OutputVideo", 1);
        EXPECT_EQ(keyInFile(mainKey).value("OutputVideo").toInteger(), 1);
        EXPECT_EQ(readBytes(path + ".bad"), damaged);
    }
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten)
{
    const QByteArray damaged = "{broken";
    writeFile(damaged);
    // A non-empty folder in the way of the ".bad" name makes the rename fail.
    QDir().mkpath(path + ".bad/occupied");

    // Opening still succeeds and the failed set-aside is reported. The write is then refused, so
    // the damaged bytes are never replaced.
    auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
    ASSERT_TRUE(key);
    EXPECT_TRUE(store.takeStorageProblem().contains("could not be set aside"));
    EXPECT_EQ(nameInProblem(*key, [&] { key->writeString("TargetDir", "/x"); }), "TargetDir");
    EXPECT_EQ(readBytes(path), damaged);

    // Still damaged on the next opening, but reported only once per run.
    EXPECT_TRUE(store.openKey(mainKey, KeyAccess::Read));
    EXPECT_TRUE(store.takeStorageProblem().isEmpty());
}

TEST_F(SettingsStoreTest, APathThatIsNotAFileCannotBeOpenedAndIsLeftAlone)
{
    // A folder at the file's path: opening fails for both kinds of access, no storage problem is
    // noted, and the folder is left in place.
    QDir().mkpath(path);
    EXPECT_FALSE(store.openKey(mainKey, KeyAccess::Read));
    EXPECT_FALSE(store.openKey(mainKey, KeyAccess::ReadWrite));
    EXPECT_TRUE(store.takeStorageProblem().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(SettingsStoreTest, RefusedWritesRaiseAnErrorNamingTheValueAndKeepTheFile)
{
    const QByteArray before = R"({"Software": {"Pellora": {"MediaConverter": {)"
                              R"("TargetDir": "/old", "CustomVideo": {"FrameSize": 3}}}}})";
    // A text of maxFileBytes characters pushes the file past its limit.
    const QString hugeText(JsonSettingsStore::maxFileBytes, QChar(u'x'));

    struct Case {
        const char* description;
        KeyAccess access;
        QString name;
        QString text;
    } cases[] = {
        {"key opened for a load", KeyAccess::Read, "TargetDir", "/new"},
        {"value name taken by a subkey", KeyAccess::ReadWrite, "CustomVideo", "/new"},
        {"file would grow beyond its limit", KeyAccess::ReadWrite, "TargetDir", hugeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        writeFile(before);
        auto key = store.openKey(mainKey, c.access);
        ASSERT_TRUE(key);
        EXPECT_EQ(nameInProblem(*key, [&] { key->writeString(c.name, c.text); }), c.name);
        EXPECT_EQ(readBytes(path), before);
    }
}

TEST_F(SettingsStoreTest, ASaveStopsAtTheRefusedValueAndKeepsWhatCameBefore)
{
    writeMainKeyMembers(R"("CustomVideo": {"FrameSize": 3})");
    auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
    ASSERT_TRUE(key);

    // Once a write is refused, the key ignores later writes. TargetDir is already in the file, and
    // OutputAudio is never written.
    key->writeString("TargetDir", "/new");
    key->writeString("CustomVideo", "/x"); // a subkey has the name
    key->writeInteger("OutputAudio", 1);

    ASSERT_EQ(key->problems().size(), 1);
    EXPECT_EQ(key->problems()[0].valueName, "CustomVideo");
    const QJsonObject inFile = keyInFile(mainKey);
    EXPECT_EQ(inFile.value("TargetDir").toString(), "/new");
    EXPECT_TRUE(inFile.value("CustomVideo").isObject());
    EXPECT_FALSE(inFile.contains("OutputAudio"))
        << "the writes after the refused one are not tried";
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeCreatedRefusesTheWrite)
{
    // A plain file where the settings folder belongs: refused even for the superuser.
    const QString folderPath = QFileInfo(path).absolutePath();
    QFile blocker(folderPath);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
    ASSERT_TRUE(key);
    EXPECT_EQ(nameInProblem(*key, [&] { key->writeInteger("OutputAudio", 1); }), "OutputAudio");
    EXPECT_TRUE(QFileInfo(folderPath).isFile());
}

// Runs `attempt` as an unprivileged user (in a child process when the tests run as the
// superuser, who may write anywhere) and returns its result.
int runUnprivileged(const std::function<int()>& attempt)
{
    // Without superuser rights, the attempt runs in this process.
    if (geteuid() != 0)
        return attempt();
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        // The group is dropped before the user, because setgid needs rights that setuid gives up.
        // Exit 100 means the drop failed.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(100);
        // _exit ends the forked copy without running the test framework's destructors or exit
        // handlers. attempt's result becomes the exit status, so it must fit in 0..255.
        _exit(attempt());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 101 marks a child that did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(SettingsStoreTest, AReadOnlyFolderRefusesTheWrite)
{
    const QByteArray before = R"({"Software": {}})";
    writeFile(before);
    const QString settingsFolder = QFileInfo(path).absolutePath();
    // Others may read and enter, so the unprivileged child can reach the folders. Only the
    // settings folder loses its owner's write right, which stops a file from being created there.
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(folder.path(), readAndEnter | QFile::WriteOwner);
    QFile::setPermissions(settingsFolder, readAndEnter);

    // Outcomes are small integers so they can pass through the child's exit status.
    enum Outcome { RefusedNamingTheValue, Written, NotOpened, OtherError };
    const int outcome = runUnprivileged([&] {
        auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
        if (!key)
            return int(NotOpened);
        key->writeInteger("OutputAudio", 1);
        if (key->problems().isEmpty())
            return int(Written);
        return int(
            key->problems().last().valueName == "OutputAudio" ? RefusedNamingTheValue : OtherError);
    });
    // Restores the write right so the fixture can remove the folder.
    QFile::setPermissions(settingsFolder, readAndEnter | QFile::WriteOwner);

    EXPECT_EQ(outcome, RefusedNamingTheValue);
    EXPECT_EQ(readBytes(path), before);
}

// Limits the size of files this process may write, for the lifetime of the object.
class FileSizeLimit {
public:
    // Lowers only the soft RLIMIT_FSIZE. Ignoring SIGXFSZ makes an oversized write fail with an
    // error instead of killing the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limit and the previous SIGXFSZ handler.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// A 100000-character value cannot fit under a 4096-byte file limit. The write must fail naming
// TargetDir and leave the earlier file byte for byte as it was.
TEST_F(SettingsStoreTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole)
{
    {
        auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
        ASSERT_TRUE(key);
        key->writeString("TargetDir", "/old");
    }
    const QByteArray before = readBytes(path);
    ASSERT_FALSE(before.isEmpty());

    auto key = store.openKey(mainKey, KeyAccess::ReadWrite);
    ASSERT_TRUE(key);
    {
        // The disk "fills up" after 4 KiB of the new file.
        FileSizeLimit limit(4096);
        EXPECT_EQ(nameInProblem(*key, [&] { key->writeString("TargetDir", QString(100000, 'y')); }),
            "TargetDir");
    }
    EXPECT_EQ(readBytes(path), before);
    // QDir::Hidden also lists dot-named files, so a temporary file left by the failed write would
    // show up here.
    QDirIterator leftovers(QFileInfo(path).absolutePath(), QDir::Files | QDir::Hidden);
    QStringList files;
    while (leftovers.hasNext())
        files << QFileInfo(leftovers.next()).fileName();
    EXPECT_EQ(files, QStringList{"settings.json"});
}

} // namespace
