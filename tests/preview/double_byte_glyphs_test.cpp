// The GB2312 and Big5 glyph tables: sizes, index rules, glyph data from Unifont, and DrawWideGlyph.
#include "preview/double_byte_glyphs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "tests/support/preview_test_support.h"

namespace {

TEST(DoubleByteGlyphs, TablesHaveTheirFixedSizes) {
  // Each glyph takes 32 bytes, 16 rows of 16 dots. 261696 / 32 gives 8178 GB2312 glyphs, indices 0
  // to 8177, and 262144 / 32 gives 8192 Big5 glyphs, indices 0 to 8191.
  EXPECT_EQ(sizeof kGb2312Glyphs, 261696u);
  EXPECT_EQ(sizeof kBig5Glyphs, 262144u);
}

TEST(DoubleByteGlyphs, IndexRules) {
  struct Case {
    const char* name;
    bool big5;
    std::uint8_t lead, trail;
    std::optional<int> index;
  };
  // The GB2312 cases fit (lead - 0xA1) * 94 + (trail - 0xA1), so B0A1 is 15 * 94 = 1410 and F7FE
  // is 86 * 94 + 93 = 8177. The Big5 cases fit 157 slots per lead: trails 0x40..0x7E take 0 to 62,
  // then 0xA1..0xFE take 63 to 156. So A440 is 3 * 157 = 471, D55B is 52 * 157 + 27 = 8191, and
  // D55C would be 8192, past the table.
  const Case cases[] = {
      {"GB2312 B0A1", false, 0xB0, 0xA1, 1410},
      {"GB2312 first", false, 0xA1, 0xA1, 0},
      {"GB2312 last", false, 0xF7, 0xFE, 8177},
      {"GB2312 lead below A1", false, 0xA0, 0xA1, std::nullopt},
      {"GB2312 lead above F7", false, 0xF8, 0xA1, std::nullopt},
      {"GB2312 trail below A1", false, 0xB0, 0xA0, std::nullopt},
      {"GB2312 trail FF", false, 0xB0, 0xFF, std::nullopt},
      {"Big5 A440", true, 0xA4, 0x40, 471},
      {"Big5 A1A1", true, 0xA1, 0xA1, 63},
      {"Big5 A17E", true, 0xA1, 0x7E, 62},
      {"Big5 A1FE", true, 0xA1, 0xFE, 156},
      {"Big5 last index", true, 0xD5, 0x5B, 8191},
      {"Big5 index 8192", true, 0xD5, 0x5C, std::nullopt},
      {"Big5 lead below A1", true, 0xA0, 0x40, std::nullopt},
      {"Big5 trail 3F", true, 0xA4, 0x3F, std::nullopt},
      // 0x7F and 0x80 would collide with the glyphs of A1 and A2 under the low-trail rule.
      {"Big5 trail 7F", true, 0xA4, 0x7F, std::nullopt},
      {"Big5 trail 80", true, 0xA4, 0x80, std::nullopt},
      {"Big5 trail A0", true, 0xA4, 0xA0, std::nullopt},
      {"Big5 trail FF", true, 0xA4, 0xFF, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto index = c.big5 ? Big5GlyphIndex(c.lead, c.trail) : Gb2312GlyphIndex(c.lead, c.trail);
    EXPECT_EQ(index, c.index) << c.name;
  }
}

// The 32 bytes Unifont gives a code point, read straight from the font file.
std::optional<std::string> UnifontHex(std::uint32_t codePoint) {
  // The font is read from the path the build passes in PANEL_UNIFONT_HEX. If the file cannot be
  // opened, no line is read and the result is nullopt.
  std::ifstream hex(PANEL_UNIFONT_HEX);
  char key[16];
  // Keys are the code point in at least four upper-case hex digits followed by a colon, as
  // "4E2D:", and must match from the line's first character.
  std::snprintf(key, sizeof key, "%04X:", codePoint);
  for (std::string line; std::getline(hex, line);) {
    // The 64 hex digits after the key are the 32 bytes of a 16 by 16 glyph, two bytes per row.
    if (line.rfind(key, 0) == 0) return line.substr(std::string(key).size(), 64);
  }
  return std::nullopt;
}

std::string HexOf(std::span<const std::uint8_t, kWideGlyphBytes> glyph) {
  std::string text;
  char digits[3];
  for (std::uint8_t byte : glyph) {
    // Each byte becomes two upper-case digits, so the text compares character for character with
    // the font's line. digits holds the two digits plus the terminator.
    std::snprintf(digits, sizeof digits, "%02X", byte);
    text += digits;
  }
  return text;
}

TEST(DoubleByteGlyphs, GlyphsComeFromUnifontByTheLanguagesCodePage) {
  struct Case {
    const char* name;
    int language;
    std::uint8_t lead, trail;
    std::uint32_t codePoint;
  };
  const Case cases[] = {
      {"GB2312 B0A1 is U+554A", 4, 0xB0, 0xA1, 0x554A},  {"GB2312 D6D0 is U+4E2D", 4, 0xD6, 0xD0, 0x4E2D},
      {"Big5 A4A4 is U+4E2D", 5, 0xA4, 0xA4, 0x4E2D},    {"Big5 A440 is U+4E00", 5, 0xA4, 0x40, 0x4E00},
      {"Big5 in language 7 too", 7, 0xA4, 0x40, 0x4E00},
  };
  for (const Case& c : cases) {
    const auto expected = UnifontHex(c.codePoint);
    ASSERT_TRUE(expected) << c.name;
    // Language 4 reads GB2312 and languages 5 and 7 read Big5, so the same code point U+4E2D is
    // reached from D6D0 in one and from A4A4 in the other.
    const auto glyph = WideGlyph(c.lead, c.trail, c.language);
    ASSERT_TRUE(glyph) << c.name;
    EXPECT_EQ(HexOf(*glyph), *expected) << c.name;
  }
  EXPECT_FALSE(WideGlyph(0xB0, 0xA1, 0)) << "no table outside the Chinese languages";
}

PreviewPlanes Draw(std::uint8_t lead, std::uint8_t trail, int column, std::uint8_t style, int language) {
  PreviewPlanes planes;
  DrawWideGlyph(lead, trail, column, style, planes, language);
  return planes;
}

TEST(DrawWideGlyph, OrsEachRowIntoThreePlaneBytesAtAnyColumn) {
  const auto glyph = *WideGlyph(0xB0, 0xA1, 4);
  for (int column : {0, 5, 13, 100, 488}) {
    PreviewPlanes planes;
    // A dot set in row 3 before drawing must survive, which shows the glyph is ORed into the plane
    // rather than stored over it.
    planes.RedPlane[3][column / 8] = 0x80;  // a dot already lit stays lit
    DrawWideGlyph(0xB0, 0xA1, column, 0x01, planes, 4);
    bool spread[3] = {};
    for (int r = 0; r < 16; ++r) {
      // The row's 16 bits go into the top of a 24-bit value and move right by column % 8. At
      // column 13 that is a shift of 5 starting from byte 1, so the row straddles bytes 1, 2 and
      // 3.
      const std::uint32_t shifted = std::uint32_t(glyph[2 * r] << 8 | glyph[2 * r + 1]) << 8 >> (column % 8);
      for (int i = 0; i < 3; ++i) {
        std::uint8_t expected = static_cast<std::uint8_t>(shifted >> (16 - 8 * i));
        if (r == 3 && i == 0) expected |= 0x80;
        EXPECT_EQ(planes.RedPlane[r][column / 8 + i], expected) << "column " << column << " row " << r << " byte " << i;
        spread[i] = spread[i] || expected;
      }
    }
    if (column % 8 == 5) {
      EXPECT_TRUE(spread[0] && spread[1] && spread[2]) << "column 5 spans three bytes";
    }
    // Nothing may be lit outside rows 0 to 15 and the 24 columns of the three touched bytes. Style
    // 0x01 leaves the green plane untouched.
    EXPECT_EQ(LitOutside(planes.RedPlane, 0, 16, column / 8 * 8, 24), 0) << column;
    EXPECT_FALSE(AnyLit(planes.GreenPlane)) << column;
  }
}

TEST(DrawWideGlyph, NearTheRightEdgeWritesOnlyInsideThePlanes) {
  // Column 509 leaves room for fewer than 16 dots before the right edge, yet drawing must stay
  // inside the planes. Style 0x03 lights both planes alike.
  const PreviewPlanes planes = Draw(0xB0, 0xA1, 509, 0x03, 4);
  EXPECT_TRUE(AnyLit(planes.RedPlane));
  EXPECT_EQ(planes.RedPlane, planes.GreenPlane);
}

TEST(DrawWideGlyph, PairsOutsideTheTableDrawNothing) {
  struct Case {
    const char* name;
    std::uint8_t lead, trail;
    int language;
  };
  // Each pair falls outside its language's table. F9A1 would be Big5 index 88 * 157 = 13816, and
  // the Big5 trail 0x90 lies in neither trail range.
  const Case cases[] = {
      {"GB2312 lead F8", 0xF8, 0xA1, 4},
      {"GB2312 trail 40", 0xB0, 0x40, 4},
      {"Big5 index past the table", 0xF9, 0xA1, 5},
      {"Big5 trail 90", 0xA4, 0x90, 5},
      {"lead below A1", 0x81, 0x40, 5},
      {"English", 0xB0, 0xA1, 0},
  };
  for (const Case& c : cases) {
    const PreviewPlanes planes = Draw(c.lead, c.trail, 8, 0x03, c.language);
    EXPECT_FALSE(AnyLit(planes.RedPlane) || AnyLit(planes.GreenPlane)) << c.name;
  }
}

TEST(DrawWideGlyph, ColoursFollowTheStylesLowNibble) {
  // Rows 0-4 top band, 5-9 middle, 10-15 bottom.
  const PreviewPlanes rainbow = Draw(0xA1, 0xF6, 0, 0x64, 4);  // a solid block fills every row
  // Low nibble 4 splits the glyph into bands: rows below 10 are red and rows from 5 on are green,
  // so rows 5 to 9 light both planes. Low nibble 2 lights only green, and 6 lights neither.
  for (int r = 0; r < 16; ++r) {
    const bool red = DotsAt(rainbow.RedPlane, r, 0) != 0, green = DotsAt(rainbow.GreenPlane, r, 0) != 0;
    if (!red && !green) continue;
    EXPECT_EQ(red, r < 10) << r;
    EXPECT_EQ(green, r >= 5) << r;
  }
  const PreviewPlanes green = Draw(0xB0, 0xA1, 0, 0x62, 4);
  EXPECT_TRUE(AnyLit(green.GreenPlane));
  EXPECT_FALSE(AnyLit(green.RedPlane));
  const PreviewPlanes nothing = Draw(0xB0, 0xA1, 0, 0x06, 4);
  EXPECT_FALSE(AnyLit(nothing.RedPlane) || AnyLit(nothing.GreenPlane)) << "colour 6 lights nothing";
}

}  // namespace
