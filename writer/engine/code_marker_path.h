// Where a code entry's marker picture and the line-break mark live beside the program.
#pragma once

#include <filesystem>
#include <optional>

// resourceFolder/system/<range folder>/<code>.bmp; none when the code lies in no range.
std::optional<std::filesystem::path> CodeMarkerPath(const std::filesystem::path& resourceFolder, int code);
// resourceFolder/system/comm/enter.bmp
std::filesystem::path LineBreakMarkPath(const std::filesystem::path& resourceFolder);
