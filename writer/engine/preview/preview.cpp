// Building the preview planes from the cursor's row.
#include "writer/engine/preview/preview.h"

#include <algorithm>
#include <array>

#include "writer/engine/preview/double_byte_glyphs.h"
#include "writer/engine/preview/glyph_painter.h"
#include "writer/engine/preview/preview_style.h"
#include "writer/engine/preview/sign_fonts.h"

namespace {

constexpr int kMaxRowBytes = 128;
constexpr int kMaxDrawnWidth = 320;
constexpr int kWideGlyphWidth = 16;
constexpr int kSmallGlyphHeight = 7;

struct StyledByte {
  std::uint8_t byte;
  std::uint8_t style;
};

// The character bytes of a row with their running styles, and how many entries of an unknown kind it held.
struct RowText {
  std::array<StyledByte, kMaxRowBytes> bytes{};
  int count = 0;
  int unknownEntries = 0;
};

RowText CollectRow(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, bool chinese) {
  RowText text;
  const std::int32_t first = std::clamp(rowFirst, 0, model.Count());
  const std::int32_t end = std::clamp(rowEnd, first, model.Count());
  std::uint8_t style = StyleAt(model, first);
  for (std::int32_t i = first; i < end; ++i) {
    const MessageEntry& entry = model.Entry(i);
    if (entry.Is(EntryKind::Character)) {
      if (text.count < kMaxRowBytes) text.bytes[text.count++] = {entry.content[0], style};
    } else if (entry.Is(EntryKind::DoubleByte)) {
      // A pair that no longer fits is left out whole, so that no lead byte stands alone.
      if (!chinese) {
        if (text.count < kMaxRowBytes) text.bytes[text.count++] = {entry.content[0], style};
      } else if (text.count + 2 <= kMaxRowBytes) {
        text.bytes[text.count++] = {entry.content[0], style};
        text.bytes[text.count++] = {entry.content[1], style};
      }
    } else if (entry.Is(EntryKind::Code)) {
      style = NextStyle(style, entry);
    } else if (!entry.Is(EntryKind::LineBreak)) {
      ++text.unknownEntries;
    }
  }
  return text;
}

// 16 dots for every two bytes when the language counts as Chinese here (3 and up, one wider than elsewhere);
// otherwise the advance widths in each byte's font. Shadow dots are not counted.
int EstimateWidth(const RowText& text, std::int32_t language) {
  if (language >= 3) return text.count / 2 * kWideGlyphWidth;
  int width = 0;
  for (int i = 0; i < text.count; ++i) width += AdvanceWidth(FontOfStyle(text.bytes[i].style), text.bytes[i].byte);
  return width;
}

}  // namespace

int BuildPreview(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, const Settings& settings,
                 PreviewPlanes& planes) {
  const bool chinese = IsChineseLanguage(settings.Language);
  const RowText text = CollectRow(model, rowFirst, rowEnd, chinese);
  planes = PreviewPlanes{};

  const int estimate = EstimateWidth(text, settings.Language);
  int column = settings.SignWidth >= estimate ? (settings.SignWidth - estimate) / 2 : 0;
  const int smallGlyphTop = settings.SignHeight / 2 - kSmallGlyphHeight / 2;

  int drawnWidth = 0;
  int character = 0;  // place in the row, for the mix colour
  for (int i = 0; i < text.count && drawnWidth <= kMaxDrawnWidth; ++character) {
    const auto [byte, style] = text.bytes[i];
    const int colour = ColourForCharacter(ColourOfStyle(style), character);
    int advance;
    if (chinese && byte >= 0x80) {
      if (i + 1 >= text.count) break;  // a lead byte without its trail byte draws nothing
      advance =
          DrawWideGlyph(byte, text.bytes[i + 1].byte, column, WithColour(style, colour), planes, settings.Language);
      i += 2;
    } else {
      advance = DrawSignCharacter(FontOfStyle(style), byte, smallGlyphTop, column, colour, planes);
      ++i;
    }
    column += advance;
    drawnWidth += advance;
  }
  return text.unknownEntries;
}
