// Dot pitch, dot positions and the panel rectangle of the preview.
#include "writer/engine/preview/preview_geometry.h"

#include <algorithm>

namespace {

// The y origin is the window row where sign row signHeight/2 lands, and the x offset is added
// after columns are centred on the window's middle.
constexpr int kDotOffsetX = -7;
constexpr int kDotOriginY = 363;

// Dots outside the planes are dark.
bool Lit(const std::array<std::array<std::uint8_t, kPlaneBytesPerRow>, kPlaneRows>& plane, int row, int column) {
  // Coordinates outside the 64 x 512 planes, negative ones included, read as dark instead of
  // indexing past the arrays.
  if (row < 0 || row >= kPlaneRows || column < 0 || column >= kPlaneColumns) return false;
  // column/8 picks the byte and 0x80 >> (column%8) the bit, so column 10 tests byte 1 with mask
  // 0x20.
  return (plane[row][column / 8] & (0x80 >> (column % 8))) != 0;
}

}  // namespace

// Taller or wider signs get a smaller pitch so the panel still fits; for example 8 rows by 96
// columns gives pitch 6 with 5-dot circles, and 16 rows by 200 columns gives pitch 3 with 2-dot
// squares.
DotGeometry PreviewDotGeometry(int signHeight, int signWidth) {
  auto make = [](int pitch, int size) {
    // The shape follows the dot size: 4 and up is a circle, 2 or 3 a square, 1 a single pixel.
    return DotGeometry{pitch, size, size >= 4 ? DotShape::Circle : size >= 2 ? DotShape::Square : DotShape::Pixel};
  };
  if (signHeight > 32) return make(1, 1);
  if (signHeight > 16) return make(2, 1);
  if (signHeight <= 8 && signWidth < 120) return make(6, 5);
  if (signHeight <= 8 && signWidth < 180) return make(4, 3);
  if (signWidth < 180) return make(4, 3);  // 9 to 16 rows
  if (signWidth < 212) return make(3, 2);
  return make(2, 1);
}

PreviewDot PreviewDotAt(const PreviewPlanes& planes, int row, int column, int signHeight, int signWidth,
                        int windowWidth) {
  const DotGeometry geometry = PreviewDotGeometry(signHeight, signWidth);
  const bool red = Lit(planes.RedPlane, row, column);
  const bool green = Lit(planes.GreenPlane, row, column);
  const DotColour colour = red && green ? DotColour::Yellow
                           : red        ? DotColour::Red
                           : green      ? DotColour::Green
                                        : DotColour::Grey;
  // Sign column signWidth/2 sits at the window's middle; with window 674, sign 16 x 160 and pitch
  // 4, dot (0, 0) lands at x 337 - 320 - 7 = 10 and y -32 + 363 = 331.
  return {windowWidth / 2 + geometry.pitch * (column - signWidth / 2) + kDotOffsetX,
          geometry.pitch * (row - signHeight / 2) + kDotOriginY, geometry.size, geometry.shape, colour};
}

std::vector<PreviewDot> PreviewDots(const PreviewPlanes& planes, int signHeight, int signWidth, int windowWidth) {
  // Only dots the planes hold are listed, and a negative size lists none.
  const int rows = std::clamp(signHeight, 0, kPlaneRows);
  const int columns = std::clamp(signWidth, 0, kPlaneColumns);
  std::vector<PreviewDot> dots;
  dots.reserve(static_cast<std::size_t>(rows) * columns);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      dots.push_back(PreviewDotAt(planes, row, column, signHeight, signWidth, windowWidth));
    }
  }
  return dots;
}

// Both rectangles keep fixed tops and bottoms and follow the window's width on the right.
PreviewPanelGeometry PreviewPanel(int windowWidth) {
  return {{3, 331, windowWidth - 8, 395}, {2, 330, windowWidth - 8, 396}};
}
