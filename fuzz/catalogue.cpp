// The preset catalogue as read from a file of any content: loading, every lookup the
// settings panel makes over the whole tree, and the encoder's option text for a few settings.
#include "engine/EncoderCommandLine.h"
#include "presets/PresetCatalogue.h"
#include "support/FuzzSupport.h"

#include <QStringList>

#include <climits>
#include <vector>

namespace {

// The names the program looks up, and some it never does (an empty one, a prefixed one).
const QStringList attributeNames = {QStringLiteral("name"), QStringLiteral("tag"),
    QStringLiteral("command"), QStringLiteral("NAME"), QStringLiteral("xml:lang"), QString()};

// Positional lookups cost a walk each, so only the first children are looked up one by one.
constexpr int positionsLookedUp = 32;

void walk(const CatalogueNode& node)
{
    (void)node.name();
    for (const QString& attributeName : attributeNames) {
        const std::optional<QString> value = node.attribute(attributeName);
        FUZZ_CHECK(!value || !attributeName.isEmpty());
    }
    const int count = node.childCount();
    int visited = 0;
    node.forEachChild([&visited](const CatalogueNode& child) {
        ++visited;
        walk(child);
    });
    FUZZ_CHECK(visited == count);
    for (int index = 0; index < count && index < positionsLookedUp; ++index)
        FUZZ_CHECK(!node.child(index).isNull());
    FUZZ_CHECK(node.child(count).isNull());
    FUZZ_CHECK(node.child(-1).isNull());
    FUZZ_CHECK(node.child(INT_MAX).isNull());
}

StreamChoice stream(
    bool output, bool copy, int codecIndex, int qualityIndex, const QString& qualityText)
{
    return {output, copy, codecIndex, {qualityIndex, qualityText}};
}

// Settings as the panel can hold them, and positions it never holds.
std::vector<EncoderSettings> settingsSnapshots()
{
    const QString custom = QStringLiteral("Custom");
    const CustomVideoValues video{1500, {1, QStringLiteral("25")}, {2, QStringLiteral("176x144")},
        {1, QStringLiteral("4:3")}};
    const CustomAudioValues audio{128, {4, QStringLiteral("44100")}, {2, QStringLiteral("2")}};
    return {
        {0, stream(false, false, 0, 0, {}), stream(false, false, 0, 0, {}), video, audio},
        {0, stream(true, true, 0, 0, {}), stream(true, true, 0, 0, {}), video, audio},
        {0, stream(true, false, 0, 0, {}), stream(true, false, 0, 1, {}), video, audio},
        {0, stream(true, false, 1, 99, custom), stream(true, false, 2, 99, custom), video, audio},
        {0, stream(true, false, -1, -1, {}), stream(true, false, INT_MAX, INT_MIN, custom), video,
            audio},
    };
}

void buildArguments(const PresetCatalogue& catalogue)
{
    static const std::vector<EncoderSettings> snapshots = settingsSnapshots();
    const int formatCount = catalogue.checkedRoot().childCount();
    std::vector<int> formatPositions = {-1, formatCount, INT_MAX};
    for (int position = 0; position < formatCount && position < 4; ++position)
        formatPositions.push_back(position);

    for (EncoderSettings settings : snapshots) {
        for (const int position : formatPositions) {
            settings.formatIndex = position;
            const QString text = buildEncoderArguments(catalogue, settings);
            FUZZ_CHECK(text.startsWith(QLatin1String(" -f  ")));
            FUZZ_CHECK(text.endsWith(u' '));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = fuzzing::ScratchPath(QStringLiteral("presets.xml"));
    // One catalogue for every input, as the program reloads its own.
    static PresetCatalogue catalogue;
    fuzzing::WriteFile(path, data, size);

    const bool loaded = catalogue.load(path);
    FUZZ_CHECK(loaded == catalogue.hasDocument());
    FUZZ_CHECK(loaded || catalogue.checkedRoot().isNull());
    walk(catalogue.rootElement());
    (void)catalogue.formatEntry(0);
    buildArguments(catalogue);
    return 0;
}
