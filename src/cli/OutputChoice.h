#pragma once

#include "engine/EncoderSettings.h"

#include <QString>

class PresetCatalogue;
struct ConvertRequest;
struct StoredChoices;

// The conversion the terminal runs: the settings snapshot the command line is built from,
// and the targets' extension.
struct OutputChoice {
    EncoderSettings settings;
    QString extension;
    QString formatName;
};

// Chooses as the window would after the user set the given options on the panel: an option
// given wins; what is not given comes from the stored choices while they still apply (a
// codec stored for another format than the one given does not, as the panel resets the
// codec lists when the format changes); the rest is the panel's first entry. A custom value
// given selects the Custom quality when no quality is named. Raises a UsageError for a name
// or number that fits no entry or range.
OutputChoice chooseOutput(
    const PresetCatalogue& catalogue, const ConvertRequest& request, const StoredChoices& stored);
