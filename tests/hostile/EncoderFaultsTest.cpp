// Encoders that misbehave, driven through a whole run of the main window: the program folder's
// Engine.dll is a small script. The run reports what happened, keeps the failed file listed,
// logs what the encoder said, ends idle, and leaves no encoder process behind.
#include "HostileProgram.h"

#include "support/MediaFixtures.h"
#include "support/RunFixtures.h"

#include "ui/MediaGrid.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A stopped run expects this text followed directly by interruptedText in one message, not in two
// messages.
const QString successText = QStringLiteral("Conversion has been completed successfully.");
const QString interruptedText
    = QStringLiteral("Conversion has been interrupted.\n\rThe target file(s) may be unplayable.");
// Expected once per failed run, both for a misbehaving script and for an encoder that cannot start
// at all.
const QString failureText = QStringLiteral(
    "Errors occured during conversion.\n\rPossibly unsupported format or incorrect conversion "
    "settings.\n\rThe failed files are left in list.\n\rSee PelloraMediaConverter.log file in "
    "target folder for details.");

// The outcome decides the expected message, whether the clip stays listed, and whether the test
// presses Stop.
enum class Outcome { Converted, Failed, Stopped };

struct EncoderCase {
    const char* label;
    QByteArray script; // runs after the encoder noted its own and a helper's process id
    Outcome outcome;
    QStringList logged;   // texts the log holds
    QStringList unlogged; // texts it must not hold
};

// gtest prints parameters through PrintTo, so only the label reaches the output and the
// 8,000,000-character expectation stays out of it.
void PrintTo(const EncoderCase& encoder, std::ostream* out)
{
    *out << encoder.label;
}

// Every script targets its own shell with $$, and the sleep after a kill runs only if the signal
// did not end it. "for last" leaves the job's final argument, the target, in $last, so the exit-1
// case writes a partial target before it fails. In the flood cases the last line, or the whole
// unbroken run of x's, must reach the log. A NUL hides the rest of its line but not the next line.
// Each invalid byte becomes U+FFFD. In the last case the background helper outlives the script.
const EncoderCase encoderCases[] = {
    {"crash", "echo before the crash; kill -SEGV $$; sleep 5", Outcome::Failed,
        {"before the crash\n"}, {}},
    {"abort", "echo aborting; kill -ABRT $$; sleep 5", Outcome::Failed, {"aborting\n"}, {}},
    {"terminated_from_outside", "echo going; kill -TERM $$; sleep 5", Outcome::Failed, {"going\n"},
        {}},
    {"killed_from_outside", "echo going; kill -KILL $$; sleep 5", Outcome::Failed, {"going\n"}, {}},
    {"exit_status_1_after_writing",
        "for last; do :; done; echo half > \"$last\"; echo oops; exit 1", Outcome::Failed,
        {"oops\n"}, {}},
    {"exit_status_255", "exit 255", Outcome::Failed, {}, {}},
    {"hangs_until_stop", "echo ready; while :; do sleep 1; done", Outcome::Stopped, {"ready\n"},
        {}},
    {"ignores_termination", "trap '' TERM; echo ready; while :; do sleep 1; done", Outcome::Stopped,
        {"ready\n"}, {}},
    {"closes_its_output_and_hangs", "echo ready; exec >&- 2>&-; while :; do sleep 1; done",
        Outcome::Stopped, {"ready\n"}, {}},
    {"flood_of_progress",
        "i=0; while [ $i -lt 40000 ]; do echo \"frame=$i fps=25 time=00:00:00.$((i % 100)) "
        "bitrate=N/A\"; "
        "i=$((i+1)); done; echo done",
        Outcome::Converted, {"frame=39999 ", "done\n"}, {}},
    {"flood_without_line_ends", "head -c 8000000 /dev/zero | tr '\\0' x; echo; echo done",
        Outcome::Converted, {QString(8000000, u'x') + "\ndone\n"}, {}},
    {"nul_bytes", "printf 'seen\\0hidden\\n'; sleep 0.3; printf 'after\\n'", Outcome::Converted,
        {"seen", "after\n"}, {"hidden", QString(QChar(0))}},
    {"invalid_utf8", "printf 'bad \\377\\376 bytes\\n'", Outcome::Converted,
        {QStringLiteral("bad \uFFFD\uFFFD bytes\n")}, {}},
    {"leaves_a_helper_and_exits", "echo bye", Outcome::Converted, {"bye\n"}, {}},
};

// The program started with one short clip listed.
class OneListedClip : public ::testing::Test {
protected:
    // The list must hold exactly the clip before each test, so the expectations later in the test
    // start from a known list.
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::makeVideo(source, 0.5));
        program.start();
        program.add({source});
        ASSERT_EQ(runs::listedFiles(program.window()), QStringList{source});
    }

    // Gives 0 when the file is missing or does not hold a number, because toLongLong returns 0 on
    // failure.
    qint64 pidIn(const char* name) const
    {
        return hostile::readBytes(folder.filePath(name)).trimmed().toLongLong();
    }

    // Members are destroyed in reverse order, so the program closes its windows before the folders
    // are removed. source must come after folder, because it is built from folder.
    QTemporaryDir folder;
    QTemporaryDir targets;
    const QString source = folder.filePath("clip.mp4");
    HostileProgram program;
};

class EncoderFault : public OneListedClip, public ::testing::WithParamInterface<EncoderCase> { };

TEST_P(EncoderFault, IsReportedLoggedAndLeavesNoProcess)
{
    const EncoderCase& encoder = GetParam();
    // The shell writes its own pid to leader, starts a background sleep and writes that pid to
    // helper, then runs the case's script. The paths are single-quoted for the shell.
    program.writeEncoderScript("echo $$ > '" + folder.filePath("leader").toUtf8()
        + "'\nsleep 1000 &\necho $! > '" + folder.filePath("helper").toUtf8() + "'\n"
        + encoder.script);
    MainWindowControls window = program.controls();
    QTimer pressStop;
    // The timer polls every 20 ms but clicks Stop only once the helper pid is recorded, so the
    // script has reached its own body, and only while no stop is requested, so Stop is clicked
    // once.
    QObject::connect(&pressStop, &QTimer::timeout, [&] {
        if (pidIn("helper") > 0 && !window.window.runState().stopRequested)
            window.btnStop->click();
    });
    if (encoder.outcome == Outcome::Stopped)
        pressStop.start(20);

    program.convert(targets.path());

    // For example, Stopped expects one message that holds successText and then interruptedText.
    const QString report = encoder.outcome == Outcome::Failed ? failureText
        : encoder.outcome == Outcome::Stopped                 ? successText + interruptedText
                                                              : successText;
    EXPECT_EQ(program.messageTexts(), QStringList{report});
    EXPECT_EQ(runs::listedFiles(window.window),
        encoder.outcome == Outcome::Failed ? QStringList{source} : QStringList{});
    const QString log = runs::logText(targets.filePath("PelloraMediaConverter.log"));
    // The output is cut to 80 and 200 characters, because one expected text is 8,000,000
    // characters long.
    for (const QString& text : encoder.logged)
        EXPECT_TRUE(log.contains(text))
            << text.left(80).toStdString() << " in " << log.left(200).toStdString();
    for (const QString& text : encoder.unlogged)
        EXPECT_FALSE(log.contains(text)) << text.toStdString();

    // These checks show the run ended idle: Stop is disabled, both groups are enabled again and
    // both progress bars are back at zero.
    EXPECT_FALSE(window.btnStop->isEnabled());
    EXPECT_TRUE(window.gbMedia->isEnabled());
    EXPECT_TRUE(window.gbSettings->isEnabled());
    EXPECT_EQ(window.prgCur->value(), 0);
    EXPECT_EQ(window.prgFul->value(), 0);
    // pidIn gives 0 when nothing was written, and processGone(0) is true, so without these asserts
    // a script that never ran would pass the checks below.
    ASSERT_GT(pidIn("leader"), 0) << "the encoder ran";
    ASSERT_GT(pidIn("helper"), 0);
    EXPECT_TRUE(hostile::processGone(pidIn("leader")));
    EXPECT_TRUE(hostile::processGone(pidIn("helper")))
        << "a helper of the encoder outlived the job";
}

// Labels use only letters and underscores, so they work as gtest test names.
INSTANTIATE_TEST_SUITE_P(Run, EncoderFault, ::testing::ValuesIn(encoderCases),
    [](const auto& info) { return std::string(info.param.label); });

// An encoder that cannot be started at all fails every file, and the run still ends idle.
struct MissingEncoderCase {
    const char* label;
    std::function<void(const QString& enginePath)> spoil;
};

void PrintTo(const MissingEncoderCase& missing, std::ostream* out)
{
    *out << missing.label;
}

class UnstartableEncoder : public OneListedClip,
                           public ::testing::WithParamInterface<MissingEncoderCase> { };

TEST_P(UnstartableEncoder, FailsEveryFileAndEndsIdle)
{
    // programDir() already ends in '/'.
    GetParam().spoil(program.programDir() + "Engine.dll");
    program.convert(targets.path());
    EXPECT_EQ(program.messageTexts(), QStringList{failureText});
    EXPECT_EQ(runs::listedFiles(program.window()), QStringList{source});
    EXPECT_FALSE(program.controls().btnStop->isEnabled());
    EXPECT_TRUE(program.controls().gbMedia->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Run, UnstartableEncoder,
    ::testing::Values(
        MissingEncoderCase{"missing", [](const QString& path) { QFile::remove(path); }},
        MissingEncoderCase{"dangling_link",
            [](const QString& path) {
                // The constructor made Engine.dll a symlink, and QFile::link does not replace an
                // existing path, so each case removes it first.
                QFile::remove(path);
                // The link points at a path that is never created.
                QFile::link(path + ".gone", path);
            }},
        MissingEncoderCase{"a_directory",
            [](const QString& path) {
                QFile::remove(path);
                QDir().mkdir(path);
            }},
        MissingEncoderCase{"not_executable",
            [](const QString& path) {
                QFile::remove(path);
                fixtures::writeFile(path, "#!/bin/sh\nexit 0\n");
            }},
        MissingEncoderCase{"bad_interpreter",
            [](const QString& path) {
                QFile::remove(path);
                fixtures::writeFile(path, "#!/no/such/shell\nexit 0\n");
                // The file gets read and execute permission for its owner, so starting it fails
                // only on the interpreter line.
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
