#pragma once

#include <QByteArray>

class PresetCatalogue;

// The catalogue as --list-presets prints it: each format with its position and name, then
// its extensions, and its video and audio codecs each with their qualities, every entry
// with the position an option accepts in place of its name. Custom stands last in every
// quality list, as on the panel.
QByteArray catalogueTree(const PresetCatalogue& catalogue);
