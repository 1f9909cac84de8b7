// Whole-file reading, and replacing files without losing what they held.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/result.h"

enum class FollowLinks { Yes, No };

// "path: " and the system's text for the error number.
std::string PathError(const std::filesystem::path& path, int error);

// Reads the whole of a regular file at once, refusing anything else (a FIFO or a device
// is refused before it can block), files longer than maxBytes, and a file whose size or
// time changed while it was read (rewritten in place meanwhile: a mix of two versions).
Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                FollowLinks follow = FollowLinks::Yes);

// Writes all of bytes to an open descriptor at its position; a failure names shownAs. A descriptor
// without blocking gets a bounded wait for room, never an endless one.
Status WriteAllTo(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& shownAs);

// Writes bytes to path so that a failure at any point leaves the old content:
// - a regular file (or a new one) is replaced atomically: a temporary created
//   beside it, flushed to disk and renamed over it, keeping its permission bits;
// - a symbolic link stays a link and the file it leads to is replaced that way;
// - an existing character device or FIFO is opened and written in place, without waiting
//   for a reader (a FIFO that nobody reads is refused) and with bounded waits for room;
// - a directory, or any other kind of file, is refused.
Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
