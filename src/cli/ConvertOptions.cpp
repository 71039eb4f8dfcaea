/*
 * Turns pellora-convert's arguments into a ConvertRequest. Two option tables pair each
 * QCommandLineOption with a pointer to the request member it fills, so one loop stores every value
 * option and another stores every switch. Before parsing, the arguments pass through
 * withOptionsFromFiles and then withThenMoveFolder. After parsing, --help and --version end the
 * program, the request is filled, and cross-option rules are checked in turn; the first rule
 * broken raises a UsageError.
 */
#include "cli/ConvertOptions.h"

#include "cli/CliText.h"
#include "cli/OptionsFile.h"
#include "cli/UsageError.h"

#include <QCommandLineParser>

#include <optional>

namespace {

// The field is an optional, and it is assigned only when its option was given. A value left out
// therefore stays nullopt, and later code can tell "not given" from any text.
struct ValueOption {
    std::optional<QString> ConvertRequest::*field;
    QCommandLineOption option;
};

// Unlike value fields, a switch field is always assigned, so an absent switch reads false.
struct SwitchOption {
    bool ConvertRequest::*field;
    QCommandLineOption option;
};

// Lets each table entry pass its names as a braced list, such as {"f", "format"}.
QCommandLineOption valueOption(const QStringList& names, const QString& text, const QString& value)
{
    return QCommandLineOption(names, text, value);
}

// The value name --help shows for options that take either an entry's name or its position as
// printed by --list-presets.
const QString nameOrPosition = QStringLiteral("name|position");

// "--then move FOLDER" takes two words; the parser takes one value per option, so the folder
// travels in an option of its own that --help does not show.
const QString thenMoveFolderOption = QStringLiteral("then-move-folder");

// Has no description and is hidden from --help. Users never type it; withThenMoveFolder inserts
// it.
QCommandLineOption hiddenOption(const QString& name, const QString& value)
{
    QCommandLineOption option(name, QString(), value);
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The arguments with each "--then move FOLDER" as "--then move --then-move-folder FOLDER".
QStringList withThenMoveFolder(QStringList arguments)
{
    // Starts at 1 because the first argument is the program name, which the parser expects first.
    // The bound needs a word after "move". For example, "prog --then move /x" becomes "prog --then
    // move --then-move-folder /x", while a trailing "--then move" with nothing after it is left
    // unchanged.
    for (qsizetype index = 1; index + 2 < arguments.size(); ++index) {
        if (arguments[index] == u"--then" && arguments[index + 1] == u"move")
            arguments.insert(index + 2, QStringLiteral("--") + thenMoveFolderOption);
    }
    return arguments;
}

// Every value is kept as the raw text given. This parser checks no number, range or name; the
// kbit/s limits in the help texts are only text here.
QList<ValueOption> valueOptions()
{
    using R = ConvertRequest;
    return {
        {&R::format,
            valueOption({"f", "format"}, CliText::tr("Output format (see --list-presets)."),
                nameOrPosition)},
        {&R::extension,
            valueOption(
                {"e", "ext"}, CliText::tr("Extension of the converted files."), nameOrPosition)},
        {&R::videoCodec,
            valueOption(
                {"video-codec"}, CliText::tr("Video codec of the format."), nameOrPosition)},
        {&R::videoQuality,
            valueOption({"video-quality"}, CliText::tr("Video quality of the codec, or Custom."),
                nameOrPosition)},
        {&R::audioCodec,
            valueOption(
                {"audio-codec"}, CliText::tr("Audio codec of the format."), nameOrPosition)},
        {&R::audioQuality,
            valueOption({"audio-quality"}, CliText::tr("Audio quality of the codec, or Custom."),
                nameOrPosition)},
        {&R::videoBitrate,
            valueOption({"video-bitrate"},
                CliText::tr("Custom video bit rate, 10 to 30000 kbit/s."), "kbps")},
        {&R::frameRate,
            valueOption({"frame-rate"}, CliText::tr("Custom frame rate: Default, 15, 24, 25, 30."),
                nameOrPosition)},
        {&R::frameSize,
            valueOption({"frame-size"},
                CliText::tr("Custom frame size: Original, 640x480, 1280x720, ..."),
                nameOrPosition)},
        {&R::aspect,
            valueOption({"aspect"}, CliText::tr("Custom aspect ratio: Original, 4:3, 16:9."),
                nameOrPosition)},
        {&R::audioBitrate,
            valueOption({"audio-bitrate"}, CliText::tr("Custom audio bit rate, 32 to 320 kbit/s."),
                "kbps")},
        {&R::sampleRate,
            valueOption({"sample-rate"},
                CliText::tr("Custom sample rate: Original, 8000 ... 96000."), nameOrPosition)},
        {&R::channels,
            valueOption({"channels"}, CliText::tr("Custom channel count: Original, 1, 2, 4, 6."),
                nameOrPosition)},
        {&R::streams,
            valueOption({"streams"},
                CliText::tr("all: keep every track, subtitle, chapter, tag and cover art the "
                            "format holds; first: the encoder's choice of one stream of each "
                            "kind (default: the window's)."),
                "all|first")},
        {&R::targetDir,
            valueOption({"t", "target"},
                CliText::tr("Folder for the converted files (default: the window's)."), "dir")},
        {&R::jobs,
            valueOption({"j", "jobs"},
                CliText::tr("Files converted at once (default: number of cores)."), "n")},
        {&R::catalogue,
            valueOption({"catalogue"},
                CliText::tr("Preset catalogue (default: presets.xml beside the program)."),
                "file")},
        {&R::settle,
            valueOption({"settle"},
                CliText::tr("With --watch: seconds a new file must stay unchanged (default 2)."),
                "seconds")},
        {&R::poll,
            valueOption({"poll"},
                CliText::tr("With --watch: look at the folders every so many seconds instead of "
                            "waiting for change events (network shares and FUSE mounts are "
                            "polled every 5 s anyway)."),
                "seconds")},
        {&R::then,
            valueOption({"then"},
                CliText::tr("With --watch: what becomes of a converted source: keep (default), "
                            "trash, or move FOLDER."),
                "keep|trash|move")},
        {&R::moveFolder, hiddenOption(thenMoveFolderOption, "dir")},
    };
}

// Each entry is a plain presence flag with no value; "-0" is the single-character name "0".
QList<SwitchOption> switchOptions()
{
    using R = ConvertRequest;
    return {
        {&R::recursive,
            QCommandLineOption(
                {"r", "recursive"}, CliText::tr("Descend into the folders' subfolders."))},
        {&R::noVideo, QCommandLineOption("no-video", CliText::tr("Leave the video out."))},
        {&R::noAudio, QCommandLineOption("no-audio", CliText::tr("Leave the audio out."))},
        {&R::copyVideo, QCommandLineOption("copy-video", CliText::tr("Copy the video as it is."))},
        {&R::copyAudio, QCommandLineOption("copy-audio", CliText::tr("Copy the audio as it is."))},
        {&R::listPresets,
            QCommandLineOption(
                "list-presets", CliText::tr("Print the formats, codecs and qualities."))},
        {&R::printCommands,
            QCommandLineOption("print-commands",
                CliText::tr("Convert nothing; print one shell command per file."))},
        {&R::nulSeparated,
            QCommandLineOption(
                "0", CliText::tr("With --print-commands: end each command with NUL."))},
        {&R::json,
            QCommandLineOption(
                "json", CliText::tr("Write progress events as JSON Lines on standard output."))},
        {&R::quiet, QCommandLineOption({"q", "quiet"}, CliText::tr("Print only failures."))},
        {&R::watch,
            QCommandLineOption("watch",
                CliText::tr("Watch the folders and convert every media file there and every one "
                            "that arrives, until stopped."))},
        {&R::newOnly,
            QCommandLineOption("new-only",
                CliText::tr("With --watch: leave the files already there at the start alone."))},
    };
}

} // namespace

// Returns only when the request is usable: no inputs is allowed only with --list-presets. Help and
// version exit with status 0 from inside.
ConvertRequest parseConvertOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(CliText::tr(
        "Converts media files with the presets of Pellora Media Converter. Options not given "
        "are taken from the window's last settings. Exit status: 0 all converted, 1 some "
        "failed, 2 usage error, 130 interrupted."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("inputs"), CliText::tr("Media files and folders."),
        CliText::tr("inputs..."));
    const QList<ValueOption> values = valueOptions();
    const QList<SwitchOption> switches = switchOptions();
    for (const ValueOption& value : values)
        parser.addOption(value.option);
    for (const SwitchOption& flag : switches)
        parser.addOption(flag.option);

    // Registered here so the parser knows the name, even though the arguments have already passed
    // through withOptionsFromFiles.
    parser.addOption(QCommandLineOption(QStringLiteral("options-from"),
        QStringLiteral("Read more arguments from a file, one per line."), QStringLiteral("file")));
    // Because withOptionsFromFiles runs first, a "--then move FOLDER" that comes from an options
    // file is rewritten too. parse, unlike process, returns false instead of exiting, so the error
    // can become a UsageError.
    if (!parser.parse(withThenMoveFolder(withOptionsFromFiles(arguments))))
        throw UsageError{parser.errorText()};
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    ConvertRequest request;
    // If an option is given twice, the parser's value is the last one: "-j 2 -j 4" stores "4".
    for (const ValueOption& value : values) {
        if (parser.isSet(value.option))
            request.*value.field = parser.value(value.option);
    }
    for (const SwitchOption& flag : switches)
        request.*flag.field = parser.isSet(flag.option);
    request.inputs = parser.positionalArguments();
    // Each rule throws at once, so only the first broken rule is reported.
    if (request.nulSeparated && !request.printCommands)
        throw UsageError{CliText::tr("-0 goes with --print-commands.")};
    // These fields are optionals tested for presence, so even "--then keep" without --watch is
    // refused.
    if (!request.watch && (request.newOnly || request.settle || request.poll || request.then))
        throw UsageError{CliText::tr("--new-only, --settle, --poll and --then go with --watch.")};
    if (request.watch && (request.printCommands || request.listPresets))
        throw UsageError{
            CliText::tr("--watch does not go with --print-commands or --list-presets.")};
    if (request.inputs.isEmpty() && !request.listPresets)
        throw UsageError{CliText::tr("No input files or folders were given (see --help).")};
    return request;
}
