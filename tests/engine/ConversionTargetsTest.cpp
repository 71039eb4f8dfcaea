/*
 * Checks two path helpers. trimTargetFolder removes any run of trailing slashes or backslashes, so
 * a path made only of separators becomes empty. targetPathFor joins the target folder, the
 * source's base name and the chosen extension.
 */
#include "engine/ConversionTargets.h"

#include <gtest/gtest.h>

namespace {

TEST(ConversionTargets, TargetFolderLosesTrailingSeparatorsOnly)
{
    EXPECT_EQ(trimTargetFolder("/home/ann/Out//"), "/home/ann/Out");
    EXPECT_EQ(trimTargetFolder("/home/ann/Out\\/"), "/home/ann/Out");
    EXPECT_EQ(trimTargetFolder("/home/ann/Out"), "/home/ann/Out");
    EXPECT_EQ(trimTargetFolder("/"), "");
    EXPECT_EQ(trimTargetFolder("\\//"), "");
    EXPECT_EQ(trimTargetFolder(""), "");
}

TEST(ConversionTargets, ExtensionIsReplacedByTheChosenOne)
{
    const struct {
        const char* source;
        const char* extension;
        const char* target;
    } cases[] = {
        {"/in/movie.avi", "mp4", "/out/movie.mp4"},
        {"/in/clip", "mp4", "/out/clip.mp4"},
        {"/in/show.part1.mkv", "mp4", "/out/show.part1.mp4"},
        {"/in/movie.avi", "", "/out/movie."},
        {"/in.dir/clip", "webm", "/out/clip.webm"},
        {"/in/-leading dash $(x).mov", "mkv", "/out/-leading dash $(x).mkv"},
        {"/in/ünïcode.ogg", "opus", "/out/ünïcode.opus"},
    };
    // Only the last dot of the file name is cut, so show.part1.mkv keeps part1. A dot in a folder
    // name is ignored. An empty extension still leaves the dot, so movie.avi becomes movie.
    for (const auto& c : cases)
        EXPECT_EQ(targetPathFor("/out/", QString::fromUtf8(c.source), c.extension),
            QString::fromUtf8(c.target))
            << c.source;
}

} // namespace
