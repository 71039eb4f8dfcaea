/*
 * Reads the container table from an XML file into a hash keyed by each entry's format attribute,
 * and looks entries up by a catalogue format's element name. Each attribute is mapped through a
 * fixed word table: an entry with a missing or unknown required word is dropped whole, while the
 * two subtitle attributes are optional. A failed or rejected load leaves the table empty.
 */
#include "presets/ContainerTable.h"

#include <QMap>

namespace {

template <typename Value>
std::optional<Value> lookUp(const QMap<QString, Value>& words, const std::optional<QString>& text)
{
    // Matching is exact and case-sensitive: "many" gives Many, while "Many" or a missing attribute
    // gives nothing.
    if (!text || !words.contains(*text))
        return std::nullopt;
    return words.value(*text);
}

std::optional<bool> yesOrNo(const std::optional<QString>& text)
{
    return lookUp(QMap<QString, bool>{{"yes", true}, {"no", false}}, text);
}

std::optional<ContainerCapabilities::Count> count(const std::optional<QString>& text)
{
    using Count = ContainerCapabilities::Count;
    return lookUp(
        QMap<QString, Count>{{"none", Count::None}, {"one", Count::One}, {"many", Count::Many}},
        text);
}

std::optional<ContainerCapabilities> readEntry(const CatalogueNode& node)
{
    using C = ContainerCapabilities;
    const auto attribute
        = [&node](const char* name) { return node.attribute(QString::fromLatin1(name)); };
    const auto name = attribute("name");
    const auto video = count(attribute("video"));
    const auto audio = count(attribute("audio"));
    const auto titles
        = lookUp(QMap<QString, C::TrackTitles>{{"title", C::TrackTitles::Title},
                     {"handler_name", C::TrackTitles::HandlerName},
                     {"cleared", C::TrackTitles::Cleared}, {"lost", C::TrackTitles::Lost}},
            attribute("titles"));
    const auto chapters = yesOrNo(attribute("chapters"));
    const auto tags = yesOrNo(attribute("tags"));
    const auto cover
        = lookUp(QMap<QString, C::Cover>{{"none", C::Cover::None}, {"stream", C::Cover::Stream},
                     {"attachment", C::Cover::Attachment}, {"comment", C::Cover::Comment}},
            attribute("cover"));
    const auto fonts = yesOrNo(attribute("fonts"));
    // All eight of these must be present and known; for example cover="picture" drops the whole
    // entry.
    if (!name || !video || !audio || !titles || !chapters || !tags || !cover || !fonts)
        return std::nullopt;
    C entry;
    entry.name = *name;
    entry.video = *video;
    entry.audio = *audio;
    entry.titles = *titles;
    // Optional and space-separated: "srt  ass" gives two codecs, and a missing attribute gives an
    // empty list.
    entry.subtitleCodecs
        = attribute("subtitles").value_or(QString()).split(u' ', Qt::SkipEmptyParts);
    entry.textSubtitleEncoder = attribute("textsubtitles").value_or(QString());
    entry.chapters = *chapters;
    entry.tags = *tags;
    entry.cover = *cover;
    entry.fonts = *fonts;
    return entry;
}

} // namespace

bool ContainerTable::load(const QString& path)
{
    // Cleared first so that every failed load returns with an empty table.
    entries_.clear();
    PresetCatalogue document;
    if (!document.load(path))
        return false;
    const CatalogueNode root = document.rootElement();
    // The root name must be exactly "containers", with no namespace prefix and in this case.
    if (root.name() != QStringLiteral("containers"))
        return false;
    root.forEachChild([this](const CatalogueNode& node) {
        const std::optional<QString> format = node.attribute(QStringLiteral("format"));
        // Children without a format attribute, such as comments, are skipped.
        if (!format)
            return;
        // A later entry with the same format replaces the earlier one.
        if (const std::optional<ContainerCapabilities> entry = readEntry(node))
            entries_.insert(*format, *entry);
    });
    return true;
}

std::optional<ContainerCapabilities> ContainerTable::find(const QString& formatId) const
{
    const auto found = entries_.constFind(formatId);
    if (found == entries_.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<ContainerCapabilities> ContainerTable::forFormat(
    const PresetCatalogue& catalogue, int formatIndex) const
{
    // The format's element name is the key: format 2 is the third non-whitespace child of the
    // catalogue's presets root.
    const CatalogueNode format = catalogue.formatEntry(formatIndex);
    if (format.isNull())
        return std::nullopt;
    return find(format.name());
}
