// Running styles from font and colour codes, through the code catalogue.
#include "preview/preview_style.h"

#include <algorithm>

#include "model/code_catalogue.h"

namespace {

constexpr int kFirstFontCode = 2000;
constexpr int kFirstColourCode = 3000;

// The font index a font code selects, or the colour index a colour code selects; -1 for any other entry.
struct StyleChange {
  int font = -1;
  int colour = -1;
};

StyleChange ChangeOf(const MessageEntry& entry) {
  // Only codes starting with '2' or '3' can change the style; the cheap test keeps long messages fast.
  if (!entry.Is(EntryKind::Code) || (entry.content[0] != '2' && entry.content[0] != '3')) return {};
  const auto code = CodeNumberOf(entry);
  if (!code) return {};
  const int fontItem = *code - kFirstFontCode;
  if (fontItem >= 0 && fontItem < static_cast<int>(kFonts.size())) return {kFonts[fontItem].previewFont, -1};
  const int colourItem = *code - kFirstColourCode;
  if (colourItem >= 0 && colourItem < static_cast<int>(kColours.size())) {
    return {-1, kColours[colourItem].previewColour};
  }
  return {};
}

}  // namespace

std::uint8_t NextStyle(std::uint8_t style, const MessageEntry& entry) {
  const StyleChange change = ChangeOf(entry);
  if (change.font >= 0) return static_cast<std::uint8_t>(change.font << 4 | (style & 0x0F));
  if (change.colour >= 0) return WithColour(style, change.colour);
  return style;
}

std::uint8_t StyleAt(const VXM48_SIGN& model, std::int32_t index) {
  int font = -1, colour = -1;
  for (std::int32_t i = std::min(index, model.Count()) - 1; i >= 0 && (font < 0 || colour < 0); --i) {
    const StyleChange change = ChangeOf(model.Entry(i));
    if (font < 0) font = change.font;
    if (colour < 0) colour = change.colour;
  }
  return static_cast<std::uint8_t>(std::max(font, 0) << 4 | std::max(colour, 0));
}

int ColourForCharacter(int colour, int characterIndex) {
  if (colour != kMix) return colour;
  constexpr int kCycle[] = {kRed, kGreen, kRedAndGreen};
  return kCycle[characterIndex % 3];
}
