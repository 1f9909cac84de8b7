// Where a code entry's marker picture and the line-break mark live beside the program.
#pragma once

#include <filesystem>
#include <optional>

// programFolder/system/<range folder>/<code>.bmp; none when the code lies in no range.
std::optional<std::filesystem::path> CodeMarkerPath(const std::filesystem::path& programFolder, int code);
// programFolder/system/comm/enter.bmp
std::filesystem::path LineBreakMarkPath(const std::filesystem::path& programFolder);
