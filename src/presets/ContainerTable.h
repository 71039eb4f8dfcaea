#pragma once

#include "presets/PresetCatalogue.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// What a format's container really holds of a source's streams, and how: the table
// "containers.xml" beside the catalogue, one entry per catalogue format (by the format
// entry's element name). The encoder's muxers accept many streams that they then write as
// junk, so nothing here is asked of them; the table is the one place that says it.
struct ContainerCapabilities {
    enum class Count { None, One, Many };
    enum class TrackTitles {
        Title,       // kept as the stream's title
        HandlerName, // kept as the track's handler name (MP4, MOV)
        Cleared,     // removed: the container would show it in place of the file's title
        Lost,        // the container has no place for it
    };
    enum class Cover {
        None,
        Stream,     // an attached-picture stream, copied (MP3, MP4, FLAC)
        Attachment, // a file attached with its MIME type (Matroska)
        Comment,    // a METADATA_BLOCK_PICTURE comment (Ogg)
    };

    QString name; // the container as the "left out" line names it ("AVI")
    Count video = Count::None;
    Count audio = Count::One;
    TrackTitles titles = TrackTitles::Lost;
    QStringList subtitleCodecs;  // subtitle codecs copied as they are
    QString textSubtitleEncoder; // what other text subtitles become; empty: left out
    bool chapters = false;
    bool tags = false;
    Cover cover = Cover::None;
    bool fonts = false; // attachments other than pictures
};

class ContainerTable {
public:
    static constexpr char16_t fileName[] = u"containers.xml";

    // Reads the table; false (and an empty table) when the file cannot be read or its root
    // element is not "containers". An entry with a value it does not know is left out.
    bool load(const QString& path);

    // The entry of the catalogue format with the given element name.
    std::optional<ContainerCapabilities> find(const QString& formatId) const;

    // The entry of format `formatIndex` of the catalogue.
    std::optional<ContainerCapabilities> forFormat(
        const PresetCatalogue& catalogue, int formatIndex) const;

private:
    QHash<QString, ContainerCapabilities> entries_;
};
