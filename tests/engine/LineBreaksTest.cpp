/*
 * Checks fixLineBreaks on a table: every carriage return not already followed by a line feed gets
 * one, while existing CRLF pairs and lone line feeds stay as they are.
 */
#include "engine/LineBreaks.h"

#include <gtest/gtest.h>

namespace {

TEST(LineBreaks, EveryCarriageReturnIsFollowedByALineFeed)
{
    const struct {
        const char* text;
        const char* fixed;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"frame=1\rframe=2\r", "frame=1\r\nframe=2\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"lone\nfeeds\n", "lone\nfeeds\n"},
        {"\r\r", "\r\n\r\n"},
        {"\r\n\r", "\r\n\r\n"},
        {"\n\r", "\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixLineBreaks(c.text), c.fixed) << QString(c.text).toUtf8().toHex().constData();
}

} // namespace
