// The records of a Windows metafile: where they start, whether they set a window, and a copy that plays in a given
// window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/result.h"

// A window in the metafile's logical units; a negative extent flips its axis, as in the file's own records.
struct WmfWindow {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct WmfRecords {
  std::size_t first = 0;    // offset of the first record, after the headers
  bool setsWindow = false;  // a record sets the window's origin or extent
};

// Walks the records up to the end record, the end of the file or the first record whose
// size cannot be right; fails only when the headers themselves are missing.
Result<WmfRecords> ReadWmfRecords(std::span<const std::uint8_t> file);

// The file with four records put before its own: an anisotropic mapping, the window's origin
// and extent, and the viewport's extent (its origin stays 0, 0). Every mapping-mode record of
// the file is made anisotropic too, so the window (and any the file sets later) maps onto the
// whole viewport.
std::vector<std::uint8_t> WithWindowFirst(std::span<const std::uint8_t> file, const WmfRecords& records,
                                          const WmfWindow& window, int viewportWidth, int viewportHeight);
