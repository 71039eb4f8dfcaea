// Duration cells of the media list as text of any content.
#include "engine/ProgressParser.h"
#include "media/MediaProbe.h"
#include "support/FuzzSupport.h"

#include <QStringList>

namespace {

// The cell's value read the plain way: three fields of one or two ASCII digits separated by
// colons, hours below 24, minutes and seconds below 60.
std::optional<int> plainSeconds(const QString& text)
{
    const QStringList fields = text.split(u':');
    if (fields.size() != 3)
        return std::nullopt;
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString& field = fields[i];
        if (field.isEmpty() || field.size() > 2)
            return std::nullopt;
        for (const QChar c : field) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            values[i] = values[i] * 10 + (c.unicode() - u'0');
        }
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return values[0] * 3600 + values[1] * 60 + values[2];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<float> seconds = durationToSeconds(text);
    const std::optional<int> expected = plainSeconds(text);
    FUZZ_CHECK(seconds.has_value() == expected.has_value());
    if (seconds) {
        FUZZ_CHECK(*seconds >= 0 && *seconds <= 86399);
        FUZZ_CHECK(*seconds == float(*expected));
        // The list writes what it reads: the cell for that many seconds reads back the same.
        FUZZ_CHECK(durationToSeconds(durationText(*seconds)) == seconds);
    }
    return 0;
}
