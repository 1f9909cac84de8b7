// The editor view as data: what Redraw laid out, for the editor window to paint.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/engine/window_layout.h"

// What one cell shows.
enum class CellContent : std::uint8_t {
  Text,       // bytes[0..byteCount) in the language's code page, drawn 8 dots below the row top
  Code,       // the code marker at markerPath, drawn at (x + 1, y + 1); nothing when the path is empty
  LineBreak,  // the line-break mark (EditView::lineBreakMarkPath) at (x, y + 8)
  Unknown,    // an entry of an unknown kind: drawn as a placeholder box, saved unchanged
};

// One drawn entry. Rectangles are in view coordinates: the view's top-left is
// window (4, 4). Each cell is the entry's width (8 for a line break) by 33 dots.
struct ViewCell {
  std::int32_t entryIndex = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;  // top of the entry's row: 32 × row
  std::int32_t width = 0;
  std::int32_t height = 0;
  CellContent content = CellContent::Text;
  std::array<std::uint8_t, 2> bytes{};
  int byteCount = 0;
  int code = -1;           // the code number of a code entry; -1 when its digits are damaged
  std::string markerPath;  // the marker file of a code entry; empty when its code has no folder
  bool selected = false;   // selected cells are filled with the highlight colour and drawn white
};

// The view after the last Redraw: the rows of cells that fit, from firstEntry on.
// Everything outside the cells is white.
struct EditView {
  int width = kViewBitmapArea.Width();  // the drawing surface, one dot wider and taller than the rows
  int height = kViewBitmapArea.Height();

  std::int32_t firstEntry = 0;
  std::int32_t endEntry = 0;  // one past the last drawn entry
  std::vector<ViewCell> cells;
  std::string lineBreakMarkPath;  // system/comm/enter.bmp beside the program; undrawn when missing
};
