// The catalogue we ship must only name formats and encoders that the installed ffmpeg has.
#include "presets/PresetCatalogue.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Runs the configured ffmpeg with the list option and reads its standard output line by line. It
// keeps group 1 of each matching line and splits it on commas, since one line may name several
// muxers. The wait is an EXPECT, so after a timeout the lines read so far are still used.
QSet<QString> ffmpegNames(const QString& listOption, const QRegularExpression& line)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral(PELLORA_FFMPEG), {"-hide_banner", listOption});
    EXPECT_TRUE(ffmpeg.waitForFinished(30000));
    QSet<QString> names;
    for (const QString& text : QString::fromUtf8(ffmpeg.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            for (const QString& name : match.captured(1).split(','))
                names.insert(name);
    }
    return names;
}

TEST(ShippedCatalogue, NamesOnlyMuxersAndEncodersOfTheInstalledFfmpeg)
{
    PresetCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(QStringLiteral(PELLORA_SOURCE_DIR "/presets.xml")));
    ASSERT_EQ(catalogue.rootElement().name(), "presets");
    const QSet<QString> muxers
        = ffmpegNames("-muxers", QRegularExpression(R"(^\s*[D ]E\s+(\S+)\s)"));
    const QSet<QString> encoders = ffmpegNames(
        "-encoders", QRegularExpression(R"(^\s*[VAS][F.][S.][X.][B.][D.]\s+(\S+)\s)"));
    // Stops here when ffmpeg gave nothing, rather than reporting every tag as unknown.
    ASSERT_FALSE(muxers.isEmpty());
    ASSERT_FALSE(encoders.isEmpty());

    int formats = 0;
    int codecs = 0;
    catalogue.checkedRoot().forEachChild([&](const CatalogueNode& format) {
        ++formats;
        const QString name = format.attribute("name").value_or(QString());
        EXPECT_FALSE(name.isEmpty());
        const QString tag = format.attribute("tag").value_or(QString());
        // Only the first space-separated word of the tag must be a muxer name; the rest is not
        // checked.
        EXPECT_TRUE(muxers.contains(tag.section(' ', 0, 0))) << tag.toStdString();
        bool hasExtensions = false;
        format.forEachChild([&](const CatalogueNode& section) {
            if (section.name() == "exts")
                hasExtensions = section.childCount() > 0;
            if (section.name() != "videocodecs" && section.name() != "audiocodecs")
                return;
            section.forEachChild([&](const CatalogueNode& codec) {
                ++codecs;
                EXPECT_TRUE(codec.attribute("name"));
                const QString codecTag = codec.attribute("tag").value_or(QString());
                EXPECT_TRUE(encoders.contains(codecTag))
                    << name.toStdString() << ": " << codecTag.toStdString();
                codec.forEachChild([&](const CatalogueNode& quality) {
                    EXPECT_TRUE(quality.attribute("name"));
                    EXPECT_TRUE(quality.attribute("command"));
                });
            });
        });
        EXPECT_TRUE(hasExtensions) << name.toStdString();
    });
    // Lower bounds, so that a catalogue which loads but yields few entries cannot pass.
    EXPECT_GE(formats, 15);
    EXPECT_GE(codecs, 40);
}

} // namespace
