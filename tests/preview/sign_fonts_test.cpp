// The sign's fonts: every font covers what the preview can ask of it and fits its advance widths.
#include "preview/sign_fonts.h"

#include <gtest/gtest.h>

#include <vector>

#include "protocol/code_page.h"

namespace {

// Font 7 is left out of the glyph checks; the advance table below checks only one of its widths.
constexpr int kFontIndices[] = {0, 1, 2, 3, 4, 5, 6, 8};

// Dots from the glyph's left edge to its rightmost lit dot; 0 for a blank glyph.
int DrawnWidth(const GlyphRows& glyph) {
  // Bit 15 of each row is the leftmost dot. ORing all rows and counting left shifts until no bit
  // remains gives the rightmost lit column: 0xE000 takes three shifts, so width 3, while a lone
  // bit 0 takes sixteen.
  std::uint16_t all = 0;
  for (int r = 0; r < glyph.count; ++r) all |= glyph.rows[r];
  int width = 0;
  while (all) {
    ++width;
    all = static_cast<std::uint16_t>(all << 1);
  }
  return width;
}

// Each Windows-1252 byte the preview can draw: printable ASCII and every byte the remap table lists.
std::vector<std::uint8_t> DrawableBytes() {
  std::vector<std::uint8_t> bytes;
  // Starting at 0x21 leaves the space out; it is checked separately as blank.
  for (int byte = 0x21; byte < 0x7F; ++byte) bytes.push_back(static_cast<std::uint8_t>(byte));
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    // A high byte counts as drawable only when its remap entry is nonzero.
    if (kSignCharacterRemap[byte - 0x80] != 0) bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  return bytes;
}

TEST(SignFonts, EveryFontDrawsEveryReachableCharacterWithinItsAdvance) {
  for (int font : kFontIndices) {
    // Large fonts have 16 rows, the others 7.
    const int rows = IsLargeFont(font) ? 16 : 7;
    for (std::uint8_t byte : DrawableBytes()) {
      // The glyph comes from the byte mapped for preview, while the advance is looked up by the
      // original byte.
      const GlyphRows glyph = SignGlyph(font, SignCharacterForPreview(byte));
      EXPECT_EQ(glyph.count, rows);
      const int width = DrawnWidth(glyph);
      EXPECT_GT(width, 0) << "font " << font << " byte " << int{byte} << " is blank";
      // The advance leaves at least one dark column before the next character.
      EXPECT_LT(width, AdvanceWidth(font, byte)) << "font " << font << " byte " << int{byte};
    }
    // Every font draws the space as blank, so its room comes from the advance alone.
    EXPECT_EQ(DrawnWidth(SignGlyph(font, ' ')), 0) << "font " << font;
  }
}

TEST(SignFonts, DoubleFontsAreTwiceAsWideAsTheirSingleDesigns) {
  struct Case {
    int single, doubled;
  };
  // Each pair is a single font and its doubled design; glyphs here are looked up by the raw byte,
  // without the preview mapping.
  for (const Case c : {Case{0, 2}, Case{1, 3}, Case{4, 5}}) {
    for (std::uint8_t byte : DrawableBytes()) {
      const GlyphRows one = SignGlyph(c.single, byte), two = SignGlyph(c.doubled, byte);
      EXPECT_EQ(DrawnWidth(two), 2 * DrawnWidth(one)) << c.doubled << " byte " << int{byte};
    }
  }
}

TEST(SignFonts, AdvanceWidthsOfTheFixedTable) {
  struct Case {
    int font;
    const char* characters;
    int width;
  };
  const Case cases[] = {
      {0, "il", 4},
      {0, "EILct", 5},
      {0, "Aw0 ", 6},
      {1, " Iil", 5},
      {1, "Lct", 6},
      {1, "MWmw", 8},
      {1, "Ab", 7},
      {2, " Iil", 8},
      {2, "EFLct", 10},
      {2, "A", 12},
      {3, "l", 8},
      {3, " Ii", 10},
      {3, "Lcnt", 12},
      {3, "MWw", 16},
      {3, "m", 14},
      {4, "il", 5},
      {4, " ", 6},
      {4, "12Ifgz", 7},
      {4, "5Bchjkrstuvxy", 8},
      {4, "A", 9},
      {5, " il", 8},
      {5, "I", 10},
      {5, "gjtz", 14},
      {5, "A", 16},
      {6, " 1", 8},
      {6, "0", 12},
      {6, "ACDGHKMNOQRSTUVWXYZ", 13},
      {6, "BEP", 12},
      {6, "FL", 11},
      {6, "IJ", 10},
      {6, "w", 14},
      {6, "m", 12},
      {6, "abdekopqvxy", 11},
      {6, "cghnsuz", 10},
      {6, "frt", 7},
      {6, "j", 6},
      {6, "il", 4},
      {6, "!", 12},
      {8, " ", 8},
      {8, "047", 12},
      {8, "235689", 11},
      {8, "1", 10},
      {8, "X", 15},
      {8, "ACDEGHMNOQRUVWYZ", 13},
      {8, "BFKT", 12},
      {8, "JLPS", 11},
      {8, "I", 8},
      {8, "mw", 13},
      {8, "dghknpquvxy", 12},
      {8, "abeo", 11},
      {8, "c", 10},
      {8, "stz", 9},
      {8, "fr", 8},
      {8, "ijl", 6},
      {8, "\xE9", 12},
      {7, "X", 15},
  };
  for (const Case& c : cases) {
    for (const char* p = c.characters; *p; ++p) {
      // Every character of the string must have the case's width; the cast keeps a high byte such
      // as 0xE9 from becoming a negative char value.
      EXPECT_EQ(AdvanceWidth(c.font, static_cast<std::uint8_t>(*p)), c.width) << "font " << c.font << " '" << *p << "'";
    }
  }
}

}  // namespace
