// The command file: the encoded stream of one send, in a private per-user folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/result.h"

inline constexpr std::uint8_t kCheckpointByte = 0x1F;
// Far above the largest message (65,536 entries of up to 12 bytes and 26 pictures).
inline constexpr std::size_t kMaxCommandFileBytes = 64u << 20;

// $XDG_RUNTIME_DIR/panelsign/templog.dat, else /tmp/panelsign-<uid>/templog.dat.
// The folder is created with mode 0700 and refused when it is a symbolic link or
// belongs to someone else.
Result<std::filesystem::path> CommandFilePath();

// Replaces the file with bytes (never writing through a symbolic link).
Status WriteCommandFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
// Reads the whole file back (never through a symbolic link).
Result<std::vector<std::uint8_t>> ReadCommandFile(const std::filesystem::path& path);
