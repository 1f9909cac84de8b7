// Lays out the rows of the editor view from a first entry, for drawing and hit testing.
#pragma once

#include <cstdint>
#include <vector>

#include "model/vxm48_sign.h"
#include "writer/engine/edit_geometry.h"

struct PlacedEntry {
  std::int32_t index;
  int row;  // from 0, the first entry's row
  int x;    // view x of the entry's left edge
  int width;
};

// Places entries from `first` by the row rule, for as many rows as fit in a view of width dots and rows rows.
std::vector<PlacedEntry> LayOutView(const VXM48_SIGN& model, bool chinese, std::int32_t first, int width = kViewWidth,
                                    int rows = kViewRows);
