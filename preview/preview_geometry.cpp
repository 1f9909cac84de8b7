// Dot pitch, dot positions and the panel rectangle of the preview.
#include "preview/preview_geometry.h"

#include <algorithm>

// Height picks the pitch first and width only matters for signs of up to 16 rows. For example, 8 x
// 100 gives pitch 6 and size 5 (circles), 16 x 200 gives pitch 3 and size 2 (squares), and 40 rows
// give single pixels.
DotGeometry PreviewDotGeometry(int signHeight, int signWidth) {
  auto make = [](int pitch, int size) {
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
  // The sign's middle column sits at the window centre. For example, with window 640, width 100,
  // pitch 6 and column 0: x = 320 + 6 * (0 - 50) - 7 = 13; row 0 of 8 gives y = 6 * (0 - 4) + 363
  // = 339.
  return {windowWidth / 2 + geometry.pitch * (column - signWidth / 2) + kPreviewDotShiftX,
          geometry.pitch * (row - signHeight / 2) + kPreviewDotCentreY, geometry.size, geometry.shape,
          planes.ColourAt(row, column)};
}

std::vector<PreviewDot> PreviewDots(const PreviewPlanes& planes, int signHeight, int signWidth, int windowWidth) {
  // Negative sizes clamp to 0 and give an empty vector.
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

PreviewPanelGeometry PreviewPanel(int windowWidth) {
  // The edge box starts one pixel further left, up and down than the panel and shares its right
  // side.
  return {PreviewPanelArea(windowWidth), PreviewEdgeArea(windowWidth)};
}
