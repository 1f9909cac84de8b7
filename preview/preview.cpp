// Building the preview planes from the cursor's row.
#include "preview/preview.h"

#include <algorithm>
#include <array>

#include "preview/double_byte_glyphs.h"
#include "preview/glyph_painter.h"
#include "preview/preview_style.h"
#include "preview/sign_fonts.h"

namespace {

constexpr int kMaxRowBytes = 128;
constexpr int kMaxDrawnWidth = 320;
constexpr int kWideGlyphWidth = 16;
constexpr int kSmallGlyphHeight = 7;

constexpr std::int8_t kNoPicture = -1;

// A character byte with its running style, or a picture (its slot) drawn in the row.
struct StyledByte {
  std::uint8_t byte;
  std::uint8_t style;
  std::int8_t picture = kNoPicture;
};

// The character bytes of a row with their running styles, and how many entries of an unknown kind it held.
struct RowText {
  std::array<StyledByte, kMaxRowBytes> bytes{};
  int count = 0;
  int unknownEntries = 0;

  void Add(StyledByte item) {
    if (count < kMaxRowBytes) bytes[count++] = item;
  }
};

// A code's extra items: its field text, or its picture.
void AddCodeExtras(RowText& text, const MessageEntry& entry, std::uint8_t style, const SignExtras& extras) {
  if (!extras.pictures && !extras.fieldText) return;
  const auto code = CodeNumberOf(entry);
  if (!code) return;
  if (extras.pictures && *code >= kFirstPictureCode && *code < kFirstPictureCode + kPictureSlots) {
    text.Add({0, style, static_cast<std::int8_t>(*code - kFirstPictureCode)});
  } else if (extras.fieldText) {
    for (const char c : extras.fieldText(*code)) text.Add({static_cast<std::uint8_t>(c), style});
  }
}

RowText CollectRow(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, bool chinese,
                   const SignExtras& extras) {
  RowText text;
  const std::int32_t first = std::clamp(rowFirst, 0, model.Count());
  const std::int32_t end = std::clamp(rowEnd, first, model.Count());
  std::uint8_t style = StyleAt(model, first);
  for (std::int32_t i = first; i < end; ++i) {
    const MessageEntry& entry = model.Entry(i);
    if (entry.Is(EntryKind::Character)) {
      text.Add({entry.content[0], style});
    } else if (entry.Is(EntryKind::DoubleByte)) {
      // A pair that no longer fits is left out whole, so that no lead byte stands alone.
      if (!chinese) {
        text.Add({entry.content[0], style});
      } else if (text.count + 2 <= kMaxRowBytes) {
        text.Add({entry.content[0], style});
        text.Add({entry.content[1], style});
      }
    } else if (entry.Is(EntryKind::Code)) {
      style = NextStyle(style, entry);
      AddCodeExtras(text, entry, style, extras);
    } else if (!entry.Is(EntryKind::LineBreak)) {
      ++text.unknownEntries;
    }
  }
  return text;
}

// A picture is as wide as the eight-dot groups of its rows.
int PictureWidth(const VXM48_SIGN& model, int slot) { return 8 * GeometryOf(model.Picture(slot)).groups; }

// 16 dots for every two bytes when the language counts as Chinese here (3 and up, one wider than elsewhere);
// otherwise the advance widths in each byte's font. Shadow dots are not counted; pictures count their width.
int EstimateWidth(const VXM48_SIGN& model, const RowText& text, std::int32_t language) {
  int width = 0;
  int characterBytes = 0;
  for (int i = 0; i < text.count; ++i) {
    const StyledByte& item = text.bytes[i];
    if (item.picture != kNoPicture) {
      width += PictureWidth(model, item.picture);
    } else if (language >= 3) {
      ++characterBytes;
    } else {
      width += AdvanceWidth(FontOfStyle(item.style), item.byte);
    }
  }
  return width + characterBytes / 2 * kWideGlyphWidth;
}

}  // namespace

int BuildPreview(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, const Settings& settings,
                 PreviewPlanes& planes) {
  return BuildPreview(model, rowFirst, rowEnd, settings, planes, SignExtras{});
}

int BuildPreview(const VXM48_SIGN& model, std::int32_t rowFirst, std::int32_t rowEnd, const Settings& settings,
                 PreviewPlanes& planes, const SignExtras& extras) {
  const bool chinese = IsChineseLanguage(settings.Language);
  const RowText text = CollectRow(model, rowFirst, rowEnd, chinese, extras);
  planes = PreviewPlanes{};

  const int estimate = EstimateWidth(model, text, settings.Language);
  int column = settings.SignWidth >= estimate ? (settings.SignWidth - estimate) / 2 : 0;
  const int smallGlyphTop = settings.SignHeight / 2 - kSmallGlyphHeight / 2;

  int drawnWidth = 0;
  int character = 0;  // place in the row, for the mix colour
  for (int i = 0; i < text.count && drawnWidth <= kMaxDrawnWidth; ++character) {
    const auto [byte, style, picture] = text.bytes[i];
    const int colour = ColourForCharacter(ColourOfStyle(style), character);
    int advance;
    if (picture != kNoPicture) {
      advance = DrawPicture(model.Picture(picture), column, planes);
      ++i;
    } else if (chinese && byte >= 0x80) {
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
