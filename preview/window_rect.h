// A rectangle of window coordinates, as the editor window and the preview place things.
#pragma once

// A rectangle by its edges; right and bottom are the last coordinates inside it.
struct WindowRect {
  int left;
  int top;
  int right;
  int bottom;

  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
  constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};
