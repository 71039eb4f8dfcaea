#include "engine/StreamPlan.h"

#include "engine/CoverComment.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using Count = ContainerCapabilities::Count;

// What a cover is called when the source gave it no name of its own.
QString coverFileName(const QString& mimeType)
{
    return QStringLiteral("cover.")
        + (mimeType == u"image/jpeg" ? QStringLiteral("jpg") : mimeType.section(u'/', 1));
}

// A text of the "left out" line in the user's language. A counted text ("%n chapter(s)")
// takes the translation's plural form for the count; English, the language the texts are
// written in, has no translation, and its plural is the text's "(s)" written as "s".
QString leftOutText(const char* text, qsizetype count = -1)
{
    const QString translated
        = QCoreApplication::translate("StreamPlan", text, nullptr, static_cast<int>(count));
    if (count < 0)
        return translated;
    return QString(translated).replace(QLatin1String("(s)"), count == 1 ? "" : "s");
}

class Planner {
public:
    Planner(const ContainerCapabilities& container, const StreamPlanSettings& settings)
        : container_(container)
        , settings_(settings)
    {
    }

    void mapVideo(const QList<SourceStream>& tracks);
    void mapAudio(const QList<SourceStream>& tracks);
    void mapSubtitles(const QList<SourceStream>& tracks);
    void mapCovers(const QList<SourceStream>& covers);
    void mapFonts(const QList<SourceStream>& fonts);
    void noteChapters(int count);
    void noteTags(bool hasTags);

    StreamPlan plan;

private:
    void map(const SourceStream& stream)
    {
        add({"-map", QStringLiteral("0:%1").arg(stream.index)});
    }
    void add(const QStringList& arguments) { plan.outputArguments += arguments; }
    void setMetadata(const QString& specifier, const QString& key, const QString& value)
    {
        add({QStringLiteral("-metadata:s:") + specifier, key + u'=' + value});
    }
    void keepTitleAndMark(const QString& specifier, const SourceStream& stream);
    // An item of the "left out" line: a whole phrase, "%n" the count and "%1" the container.
    void leaveOut(qsizetype count, const char* item)
    {
        if (count > 0)
            plan.leftOut += leftOutItem(item, count);
    }
    QString leftOutItem(const char* item, qsizetype count = -1) const
    {
        return leftOutText(item, count).arg(container_.name);
    }
    void attachCovers(const QList<SourceStream>& covers);
    void commentCover(const QList<SourceStream>& covers);

    const ContainerCapabilities& container_;
    const StreamPlanSettings& settings_;
    int videoOut_ = 0;
    int audioOut_ = 0;
    int subtitlesOut_ = 0;
    int attachmentsOut_ = 0;
};

void Planner::mapVideo(const QList<SourceStream>& tracks)
{
    if (!settings_.video || container_.video == Count::None)
        return;
    const qsizetype kept
        = container_.video == Count::One ? std::min<qsizetype>(tracks.size(), 1) : tracks.size();
    for (qsizetype i = 0; i < kept; ++i) {
        map(tracks[i]);
        ++videoOut_;
    }
    leaveOut(tracks.size() - kept,
        QT_TRANSLATE_N_NOOP("StreamPlan", "%n video track(s) (%1 holds one)"));
}

// An audio-only container takes the source's default track, or its first.
void Planner::mapAudio(const QList<SourceStream>& tracks)
{
    if (!settings_.audio || tracks.isEmpty())
        return;
    QList<SourceStream> kept = tracks;
    if (container_.audio == Count::One) {
        const auto chosen = std::find_if(
            tracks.begin(), tracks.end(), [](const SourceStream& s) { return s.isDefault; });
        kept = {chosen == tracks.end() ? tracks.first() : *chosen};
    }
    for (const SourceStream& track : kept) {
        map(track);
        keepTitleAndMark(QStringLiteral("a:%1").arg(audioOut_++), track);
    }
    leaveOut(tracks.size() - kept.size(),
        QT_TRANSLATE_N_NOOP("StreamPlan", "%n audio track(s) (%1 holds one)"));
}

// Subtitles are copied where the container takes their codec, and text subtitles are
// converted to the container's text codec otherwise; text and pictures cannot become one
// another.
void Planner::mapSubtitles(const QList<SourceStream>& tracks)
{
    qsizetype leftOut = 0;
    for (const SourceStream& track : tracks) {
        QString encoder;
        if (container_.subtitleCodecs.contains(track.codec))
            encoder = QStringLiteral("copy");
        else if (track.subtitleForm == SubtitleForm::Text)
            encoder = container_.textSubtitleEncoder;
        if (encoder.isEmpty()) {
            ++leftOut;
            continue;
        }
        map(track);
        const QString specifier = QStringLiteral("s:%1").arg(subtitlesOut_++);
        add({QStringLiteral("-c:") + specifier, encoder});
        keepTitleAndMark(specifier, track);
    }
    const bool holdsSubtitles
        = !container_.subtitleCodecs.isEmpty() || !container_.textSubtitleEncoder.isEmpty();
    leaveOut(leftOut,
        holdsSubtitles ? QT_TRANSLATE_N_NOOP(
            "StreamPlan", "%n subtitle track(s) (%1 holds none of their kind)")
                       : QT_TRANSLATE_N_NOOP("StreamPlan", "%n subtitle track(s) (%1 holds none)"));
}

// The language travels with the stream on its own; the title goes where the container keeps
// it. The default mark is set on every kept track, so that the encoder marks none of its own.
void Planner::keepTitleAndMark(const QString& specifier, const SourceStream& stream)
{
    using Titles = ContainerCapabilities::TrackTitles;
    if (!stream.title.isEmpty()) {
        if (container_.titles == Titles::HandlerName)
            setMetadata(specifier, QStringLiteral("handler_name"), stream.title);
        else if (container_.titles == Titles::Cleared)
            setMetadata(specifier, QStringLiteral("title"), QString());
    }
    add({QStringLiteral("-disposition:") + specifier,
        stream.isDefault ? QStringLiteral("+default") : QStringLiteral("-default")});
}

void Planner::mapCovers(const QList<SourceStream>& covers)
{
    if (covers.isEmpty())
        return;
    switch (container_.cover) {
    case ContainerCapabilities::Cover::None:
        plan.leftOut += leftOutItem(QT_TRANSLATE_NOOP("StreamPlan", "cover art (%1 holds none)"));
        return;
    case ContainerCapabilities::Cover::Stream:
        // Copied: an encoder would turn a picture into a video track.
        for (const SourceStream& cover : covers) {
            map(cover);
            const QString specifier = QStringLiteral("v:%1").arg(videoOut_++);
            add({QStringLiteral("-c:") + specifier, QStringLiteral("copy")});
            if (cover.comment.isEmpty())
                setMetadata(specifier, QStringLiteral("comment"), QStringLiteral("Cover (front)"));
        }
        return;
    case ContainerCapabilities::Cover::Attachment:
        attachCovers(covers);
        return;
    case ContainerCapabilities::Cover::Comment:
        commentCover(covers);
        return;
    }
}

// Matroska writes an attached-picture stream as a video track; a cover is attached as a
// file instead, with its type and name.
void Planner::attachCovers(const QList<SourceStream>& covers)
{
    qsizetype leftOut = 0;
    for (const SourceStream& cover : covers) {
        const QString mimeType
            = cover.mimeType.isEmpty() ? pictureMimeType(cover.codec) : cover.mimeType;
        if (settings_.sideFilePrefix.isEmpty() || mimeType.isEmpty() || cover.picture.isEmpty()) {
            ++leftOut;
            continue;
        }
        const QString path
            = settings_.sideFilePrefix + QStringLiteral(".cover%1").arg(plan.sideFiles.size());
        plan.sideFiles += SideFile{path, cover.picture};
        add({"-attach", path});
        const QString specifier = QStringLiteral("t:%1").arg(attachmentsOut_++);
        setMetadata(specifier, QStringLiteral("mimetype"), mimeType);
        setMetadata(specifier, QStringLiteral("filename"),
            cover.fileName.isEmpty() ? coverFileName(mimeType) : cover.fileName);
    }
    if (leftOut == 0)
        return;
    const QString item = leftOutItem(settings_.sideFilePrefix.isEmpty()
            ? QT_TRANSLATE_N_NOOP("StreamPlan", "%n cover(s) (%1 takes it only from a file)")
            : QT_TRANSLATE_N_NOOP("StreamPlan", "%n cover(s) (%1 holds none of its kind)"),
        leftOut);
    plan.leftOut += item;
    if (settings_.sideFilePrefix.isEmpty())
        plan.leftOutForSideFiles += item;
}

// Ogg holds one cover, in a comment; the picture reaches it in a metadata file, since a
// command line cannot carry a large one.
void Planner::commentCover(const QList<SourceStream>& covers)
{
    const SourceStream& cover = covers.first();
    const QString mimeType = pictureMimeType(cover.codec);
    if (settings_.sideFilePrefix.isEmpty() || mimeType.isEmpty() || cover.picture.isEmpty()) {
        const QString item = leftOutItem(settings_.sideFilePrefix.isEmpty()
                ? QT_TRANSLATE_NOOP("StreamPlan", "cover art (%1 takes it only from a file)")
                : QT_TRANSLATE_NOOP("StreamPlan", "cover art (%1 holds none of its kind)"));
        plan.leftOut += item;
        if (settings_.sideFilePrefix.isEmpty())
            plan.leftOutForSideFiles += item;
        return;
    }
    const QString path = settings_.sideFilePrefix + QStringLiteral(".cover.ffmetadata");
    plan.sideFiles += SideFile{path, coverCommentFile(cover, mimeType)};
    plan.inputArguments += {"-f", "ffmetadata", "-i", path};
    // The source's tags stay, and the comment joins them.
    add({"-map_metadata", "0", "-map_metadata", "1"});
    leaveOut(
        covers.size() - 1, QT_TRANSLATE_N_NOOP("StreamPlan", "%n further cover(s) (%1 holds one)"));
}

void Planner::mapFonts(const QList<SourceStream>& fonts)
{
    if (!container_.fonts) {
        leaveOut(
            fonts.size(), QT_TRANSLATE_N_NOOP("StreamPlan", "%n attachment(s) (%1 holds none)"));
        return;
    }
    for (const SourceStream& font : fonts) {
        map(font);
        ++attachmentsOut_;
    }
}

void Planner::noteChapters(int count)
{
    if (!container_.chapters)
        leaveOut(count, QT_TRANSLATE_N_NOOP("StreamPlan", "%n chapter(s) (%1 holds none)"));
}

void Planner::noteTags(bool hasTags)
{
    if (hasTags && !container_.tags)
        plan.leftOut += leftOutItem(QT_TRANSLATE_NOOP("StreamPlan", "tags (%1 holds none)"));
}

QList<SourceStream> streamsOf(const SourceStreams& source, SourceStreamKind kind)
{
    QList<SourceStream> found;
    std::copy_if(source.streams.begin(), source.streams.end(), std::back_inserter(found),
        [kind](const SourceStream& stream) { return stream.kind == kind; });
    return found;
}

} // namespace

StreamPlan planStreams(const SourceStreams& source, const ContainerCapabilities& container,
    const StreamPlanSettings& settings)
{
    // Video tracks come first and covers after them: the cover's place among the video
    // streams is known when its options are written. Fonts are mapped before covers are
    // attached, as the encoder numbers its attachments.
    Planner planner(container, settings);
    planner.mapVideo(streamsOf(source, SourceStreamKind::Video));
    planner.mapAudio(streamsOf(source, SourceStreamKind::Audio));
    planner.mapSubtitles(streamsOf(source, SourceStreamKind::Subtitle));
    planner.mapFonts(streamsOf(source, SourceStreamKind::Attachment));
    planner.mapCovers(streamsOf(source, SourceStreamKind::Cover));
    planner.noteChapters(source.chapterCount);
    planner.noteTags(source.hasTags);
    return planner.plan;
}

QString leftOutLine(const StreamPlan& plan)
{
    if (plan.leftOut.isEmpty())
        return {};
    return leftOutText(QT_TRANSLATE_NOOP("StreamPlan", "left out: %1"))
        .arg(plan.leftOut.join(QStringLiteral(", ")));
}

EncoderInvocation buildPlannedInvocation(const QString& programDir, const QString& source,
    const QString& target, const QString& options, const StreamPlan& plan)
{
    static const QStringList streamDropSwitches{"-vn", "-an", "-sn"};
    QStringList optionArguments = splitOptionText(options);
    optionArguments.removeIf(
        [](const QString& argument) { return streamDropSwitches.contains(argument); });
    EncoderInvocation invocation;
    invocation.program = programDir + QString::fromUtf16(encoderFileName);
    invocation.arguments << QStringLiteral("-i") << source << plan.inputArguments << optionArguments
                         << plan.outputArguments << target;
    return invocation;
}
