// Writing the preview planes as lines of dot letters.
#include "preview/preview_text.h"

namespace {

// Grey has no letter of its own and falls through to the dark dot.
char LetterOf(DotColour colour) {
  switch (colour) {
    case DotColour::Red:
      return 'R';
    case DotColour::Green:
      return 'G';
    case DotColour::Yellow:
      return 'Y';
    case DotColour::Grey:
      break;
  }
  return '.';
}

}  // namespace

std::string PreviewText(const PreviewPlanes& planes, int height, int width) {
  std::string text;
  if (height <= 0 || width <= 0) return text;
  // Each row takes width letters plus its newline, so 8 x 100 reserves 808 characters.
  text.reserve(static_cast<std::size_t>(height) * (width + 1));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) text += LetterOf(planes.ColourAt(row, column));
    text += '\n';
  }
  return text;
}
