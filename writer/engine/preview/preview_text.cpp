// Writing the preview planes as lines of dot letters.
#include "writer/engine/preview/preview_text.h"

namespace {

bool Lit(const std::array<std::array<std::uint8_t, kPlaneBytesPerRow>, kPlaneRows>& plane, int row, int column) {
  // Dots past the planes' bottom or right edge read as dark.
  if (row >= kPlaneRows || column >= kPlaneColumns) return false;
  return (plane[row][column / 8] & (0x80 >> (column % 8))) != 0;
}

}  // namespace

// Each dot becomes one letter indexed by red as 1 plus green as 2, so a dot lit in both planes
// gives index 3, 'Y'; each row ends with a newline.
std::string PreviewText(const PreviewPlanes& planes, int height, int width) {
  std::string text;
  if (height <= 0 || width <= 0) return text;
  // Each row needs width letters plus its newline.
  text.reserve(static_cast<std::size_t>(height) * (width + 1));
  constexpr char kLetters[] = {'.', 'R', 'G', 'Y'};
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      text += kLetters[(Lit(planes.RedPlane, row, column) ? 1 : 0) | (Lit(planes.GreenPlane, row, column) ? 2 : 0)];
    }
    text += '\n';
  }
  return text;
}
