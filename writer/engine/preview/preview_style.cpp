// Running styles from font and colour codes, through the code catalogue.
#include "writer/engine/preview/preview_style.h"

#include "model/code_catalogue.h"

namespace {

constexpr int kFirstFontCode = 2000;
constexpr int kFirstColourCode = 3000;

}  // namespace

std::uint8_t NextStyle(std::uint8_t style, const MessageEntry& entry) {
  // Only codes starting with '2' or '3' can change the style; the cheap test keeps long messages fast.
  if (!entry.Is(EntryKind::Code) || (entry.content[0] != '2' && entry.content[0] != '3')) return style;
  const auto code = CodeNumberOf(entry);
  if (!code) return style;
  const int fontItem = *code - kFirstFontCode;
  if (fontItem >= 0 && fontItem < static_cast<int>(kFonts.size())) {
    return static_cast<std::uint8_t>(kFonts[fontItem].previewFont << 4 | (style & 0x0F));
  }
  const int colourItem = *code - kFirstColourCode;
  if (colourItem >= 0 && colourItem < static_cast<int>(kColours.size())) {
    return WithColour(style, kColours[colourItem].previewColour);
  }
  return style;
}

int ColourForCharacter(int colour, int characterIndex) {
  if (colour != kMix) return colour;
  constexpr int kCycle[] = {kRed, kGreen, kRedAndGreen};
  return kCycle[characterIndex % 3];
}
