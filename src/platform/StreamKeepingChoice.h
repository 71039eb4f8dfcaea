#pragma once

#include "engine/EncoderSettings.h"
#include "engine/StreamPlan.h"
#include "presets/ContainerTable.h"
#include "presets/PresetCatalogue.h"

#include <QString>

#include <optional>

// The table of containers that belongs to a catalogue file: ContainerTable::fileName in the
// same folder. A missing or damaged table is an empty one.
ContainerTable containerTableBeside(const QString& cataloguePath);

// How a run keeps every stream of its sources with these settings, read with libavformat;
// nothing when the user keeps the encoder's own choice or the table has no entry for the
// chosen format (then the options alone decide, as they always did).
std::optional<StreamKeeping> streamKeeping(bool keepAll, const ContainerTable& containers,
    const PresetCatalogue& catalogue, const EncoderSettings& settings);
