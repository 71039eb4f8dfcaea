#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Helpers shared by the fuzz targets.
namespace fuzzing {

// A path in a private folder that lives as long as the fuzz program; the folder is made on
// the first call.
QString ScratchPath(const QString& fileName);

// Replaces the file's contents with the bytes; ends the program when that fails, since a
// run that silently tests nothing is worse than one that stops.
void WriteFile(const QString& path, const std::uint8_t* data, std::size_t size);

// Ends the program with the failed condition's text, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* condition, const char* file, int line);

} // namespace fuzzing

// An invariant of the code under test; a broken one is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    ((condition) ? void() : ::fuzzing::Fail(#condition, __FILE__, __LINE__))
