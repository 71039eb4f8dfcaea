/*
 * Connects the container table and the libavformat stream reader to a run's encoder settings.
 */
#include "platform/StreamKeepingChoice.h"

#include "platform/LibavSourceStreamsReader.h"

#include <QDir>
#include <QFileInfo>

ContainerTable containerTableBeside(const QString& cataloguePath)
{
    ContainerTable table;
    // For "/a/presets.xml" this reads "/a/containers.xml"; load's result is ignored because a
    // failed load already leaves the table empty.
    table.load(
        QFileInfo(cataloguePath).dir().filePath(QString::fromUtf16(ContainerTable::fileName)));
    return table;
}

std::optional<StreamKeeping> streamKeeping(bool keepAll, const ContainerTable& containers,
    const PresetCatalogue& catalogue, const EncoderSettings& settings)
{
    if (!keepAll)
        return std::nullopt;
    const std::optional<ContainerCapabilities> container
        = containers.forFormat(catalogue, settings.formatIndex);
    if (!container)
        return std::nullopt;
    // Each call makes its own reader, and the output choices come from the settings' video and
    // audio parts.
    return StreamKeeping{std::make_shared<LibavSourceStreamsReader>(), *container,
        settings.video.output, settings.audio.output};
}
