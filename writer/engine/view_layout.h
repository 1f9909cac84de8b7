// Lays out the rows of the editor view from a first entry, for drawing and hit testing.
#pragma once

#include <cstdint>
#include <vector>

#include "model/vxm48_sign.h"

struct PlacedEntry {
  std::int32_t index;
  int row;  // 0..9 from the first entry's row
  int x;    // view x of the entry's left edge
  int width;
};

// Places entries from `first` by the row rule, for as many rows as fit in the view.
std::vector<PlacedEntry> LayOutView(const VXM48_SIGN& model, bool chinese, std::int32_t first);
