// The duration column of the media list for lengths of any value, read from the input as a
// decimal number (also "nan", "inf", exponents and signs).
#include "media/MediaProbe.h"
#include "support/FuzzSupport.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The longest length the column shows as itself; beyond it, and for anything not a count of
// seconds, it shows 0.
constexpr double kLongestShown = 2147483647.0 * 3600;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return 0;

    static const QRegularExpression clock(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{2,}):([0-5][0-9]):([0-5][0-9])")));
    const QString shown = durationText(seconds);
    const QRegularExpressionMatch match = clock.match(shown);
    FUZZ_CHECK(match.hasMatch());
    const double read = match.captured(1).toDouble() * 3600 + match.captured(2).toInt() * 60
        + match.captured(3).toInt();
    const bool sane = seconds >= 0 && seconds < kLongestShown;
    FUZZ_CHECK(read == (sane ? std::trunc(seconds) : 0.0));
    return 0;
}
