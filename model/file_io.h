// Whole-file reading and atomic replacement of files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/result.h"

enum class FollowLinks { Yes, No };

// Reads the whole file, refusing files longer than maxBytes.
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                FollowLinks follow = FollowLinks::Yes);

// Writes NAME.tmp beside the file, flushes it to disk and renames it over NAME,
// so that a failure at any point leaves the old file as it was.
Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
