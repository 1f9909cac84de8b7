// Glyph lookup and the fixed advance widths of the sign's fonts.
#include "preview/sign_fonts.h"

#include <array>
#include <string_view>

#include "preview/fonts/sign_font_data.h"

namespace {

// Characters sharing an advance width; the rest of the font takes otherWidth.
struct WidthGroup {
  std::string_view characters;
  int width;
};

using AdvanceTable = std::array<std::uint8_t, 256>;

// Every byte starts at otherWidth and each group then overwrites its characters, so a later group
// wins for a character listed twice. In kSans7Widths 'i' gets 4, 'E' gets 5, and 'A' keeps 6.
template <std::size_t N>
constexpr AdvanceTable MakeAdvances(int otherWidth, const WidthGroup (&groups)[N]) {
  AdvanceTable table{};
  table.fill(static_cast<std::uint8_t>(otherWidth));
  for (const WidthGroup& group : groups) {
    for (char c : group.characters) table[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(group.width);
  }
  return table;
}

constexpr WidthGroup kSans7Widths[] = {{"il", 4}, {"EILct", 5}};
constexpr WidthGroup kSans7WideWidths[] = {{" Iil", 5}, {"Lct", 6}, {"MWmw", 8}};
constexpr WidthGroup kSans7DoubleWidths[] = {{" Iil", 8}, {"EFLct", 10}};
constexpr WidthGroup kSans7DoubleWideWidths[] = {{"l", 8}, {" Ii", 10}, {"Lcnt", 12}, {"MWw", 16}};
constexpr WidthGroup kSerif7Widths[] = {{"il", 5}, {" ", 6}, {"12Ifgz", 7}, {"5Bchjkrstuvxy", 8}};
constexpr WidthGroup kSerif7DoubleWidths[] = {{" il", 8}, {"I", 10}, {"gjtz", 14}};
constexpr WidthGroup kSans16Widths[] = {
    {" ", 8},  {"1", 8},  {"ACDGHKMNOQRSTUVWXYZ", 13}, {"BEP", 12},     {"FL", 11}, {"IJ", 10},
    {"w", 14}, {"m", 12}, {"abdekopqvxy", 11},         {"cghnsuz", 10}, {"frt", 7}, {"j", 6},
    {"il", 4},
};
constexpr WidthGroup kSerif16Widths[] = {
    {" ", 8},     {"047", 12},  {"235689", 11}, {"1", 10},  {"X", 15},           {"ACDEGHMNOQRUVWYZ", 13},
    {"BFKT", 12}, {"JLPS", 11}, {"I", 8},       {"mw", 13}, {"dghknpquvxy", 12}, {"abeo", 11},
    {"c", 10},    {"stz", 9},   {"fr", 8},      {"ijl", 6},
};

// By font index 0..8; index 7 and everything above 8 draw Serif 16 and take its widths.
constexpr std::array<AdvanceTable, 9> kAdvances{
    MakeAdvances(6, kSans7Widths),        MakeAdvances(7, kSans7WideWidths),
    MakeAdvances(12, kSans7DoubleWidths), MakeAdvances(14, kSans7DoubleWideWidths),
    MakeAdvances(9, kSerif7Widths),       MakeAdvances(16, kSerif7DoubleWidths),
    MakeAdvances(12, kSans16Widths),      MakeAdvances(12, kSerif16Widths),
    MakeAdvances(12, kSerif16Widths),
};

// Small font index 0..5 picks its glyph table here, in the same order as the first six advance
// tables.
constexpr std::array<const SmallFontGlyphs*, 6> kSmallFonts{
    &kSans7Glyphs,           &kSans7WideGlyphs, &kSans7DoubleGlyphs,
    &kSans7DoubleWideGlyphs, &kSerif7Glyphs,    &kSerif7DoubleGlyphs,
};

// A negative index maps to table 0 and any index past 8 to table 8. For example, 12 takes table
// 8's Serif 16 widths.
int TableIndexOf(int fontIndex) {
  if (fontIndex < 0) return 0;
  return fontIndex < static_cast<int>(kAdvances.size()) ? fontIndex : static_cast<int>(kAdvances.size()) - 1;
}

}  // namespace

GlyphRows SignGlyph(int fontIndex, std::uint8_t signCharacter) {
  GlyphRows glyph;
  const std::uint8_t* bytes;
  if (IsLargeFont(fontIndex)) {
    glyph.count = static_cast<int>(kLargeGlyphRows);
    // A large font draws Sans 16 only for kFirstLargeFont and Serif 16 for every other large
    // index. The glyph starts at the character times the bytes per glyph.
    bytes = (fontIndex == kFirstLargeFont ? kSans16Glyphs : kSerif16Glyphs).data() + signCharacter * kLargeGlyphBytes;
  } else {
    glyph.count = static_cast<int>(kSmallGlyphRows);
    bytes = kSmallFonts[TableIndexOf(fontIndex)]->data() + signCharacter * kSmallGlyphBytes;
  }
  for (int r = 0; r < glyph.count; ++r)
    glyph.rows[r] = static_cast<std::uint16_t>(bytes[2 * r] << 8 | bytes[2 * r + 1]);
  return glyph;
}

// The byte indexes a full 256-entry table, so every byte value has a width.
int AdvanceWidth(int fontIndex, std::uint8_t byte) { return kAdvances[TableIndexOf(fontIndex)][byte]; }
