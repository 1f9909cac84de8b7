// Geometry of the editor view, whose rows follow the message's row rule.
#pragma once

#include <cstdint>

#include "preview/entry_width.h"
#include "writer/engine/window_layout.h"

inline constexpr int kViewLeft = kViewArea.left;      // window x of view x 0
inline constexpr int kViewTop = kViewArea.top;        // window y of the top of view row 0
inline constexpr int kViewWidth = kViewArea.Width();  // dots; an entry passing this edge wraps
inline constexpr int kRowHeight = 32;
inline constexpr int kViewRows = kViewArea.Height() / kRowHeight;
inline constexpr int kCellHeight = 33;

inline constexpr int kLineBreakMarkWidth = 8;
inline constexpr int kTextDown = 8;  // text and the line-break mark stand 8 dots below the row top

static_assert(kViewWidth == kRowWidth, "the smallest view shows the rows the preview shows");
