// BuildPreview: where the cursor's row lands in the planes, in which glyphs and colours.
#include "preview/preview.h"

#include <gtest/gtest.h>

#include "preview/double_byte_glyphs.h"
#include "preview/preview_geometry.h"
#include "preview/sign_fonts.h"
#include "tests/support/preview_test_support.h"

namespace {

// Sets the sign size and language; every other setting keeps its default.
Settings Sign(int height, int width, int language = 0) {
  Settings settings;
  settings.SignHeight = height;
  settings.SignWidth = width;
  settings.Language = language;
  return settings;
}

// BuildPreview returns how many entries it could not draw. Here it draws the whole message,
// entries 0 to Count.
PreviewPlanes Build(const VXM48_SIGN& model, const Settings& settings, int* unknown = nullptr) {
  PreviewPlanes planes;
  // Stale dots must not survive a rebuild.
  for (auto& row : planes.RedPlane) row.fill(0xFF);
  for (auto& row : planes.GreenPlane) row.fill(0xFF);
  const int unknownEntries = BuildPreview(model, 0, model.Count(), settings, planes);
  if (unknown) *unknown = unknownEntries;
  return planes;
}

// Glyph of a sign character in a font, rows as DotsAt reads them.
GlyphRows Glyph(int fontIndex, std::uint8_t signCharacter) { return SignGlyph(fontIndex, signCharacter); }

// Whether the plane shows exactly glyph at (top, column); other dots of those rows may belong to neighbours,
// so only the glyph's own width is compared.
void ExpectGlyph(const Plane& plane, const GlyphRows& glyph, int top, int column, int width, const char* what) {
  // Width 6 gives 0xFC00, the six leftmost of the 16 dots DotsAt returns; width 16 compares the
  // whole word.
  const std::uint16_t mask = static_cast<std::uint16_t>(0xFFFF << (16 - width));
  for (int r = 0; r < glyph.count; ++r) {
    EXPECT_EQ(DotsAt(plane, top + r, column) & mask, glyph.rows[r] & mask) << what << " row " << r;
  }
}

bool IsBlank(const GlyphRows& glyph) {
  for (int r = 0; r < glyph.count; ++r) {
    if (glyph.rows[r]) return false;
  }
  return true;
}

// A seven-row font sits at row height / 2 - 3, so 16 rows put it at row 5 and 8 rows at row 1.
// "AB" is 12 dots, so on 60 columns it starts at (60 - 12) / 2 = 24, and on 61 columns also at 24.
TEST(BuildPreview, CentresTheRowAndPlacesSevenRowGlyphsAtMidHeight) {
  struct Case {
    const char* name;
    int height, width;
    int top, column;
  };
  const Case cases[] = {
      {"7 x 60: estimate 12, rows 0..6", 7, 60, 0, 24},
      {"16 x 60 starts at row 5", 16, 60, 5, 24},
      {"odd slack rounds down", 8, 61, 1, 24},
      {"exactly as wide as the text", 7, 12, 0, 0},
  };
  const auto model = MakeMessage({"AB"});
  for (const Case& c : cases) {
    const PreviewPlanes planes = Build(*model, Sign(c.height, c.width));
    ASSERT_FALSE(IsBlank(Glyph(0, 'A')));
    ExpectGlyph(planes.RedPlane, Glyph(0, 'A'), c.top, c.column, 6, c.name);
    ExpectGlyph(planes.RedPlane, Glyph(0, 'B'), c.top, c.column + 6, 6, c.name);
    // Only the two glyphs may be lit within their 7 rows and 12 columns, and with no colour code
    // they are red only.
    EXPECT_EQ(LitOutside(planes.RedPlane, c.top, 7, c.column, 12), 0) << c.name;
    EXPECT_FALSE(AnyLit(planes.GreenPlane)) << c.name;
  }
}

TEST(BuildPreview, ColourCodesLightTheirPlanes) {
  struct Case {
    const char* name;
    int colourCode;
    bool red, green;
  };
  const Case cases[] = {
      {"no colour yet is red", 0, true, false}, {"3000 red", 3000, true, false}, {"3001 green", 3001, false, true},
      {"3002 yellow", 3002, true, true},        {"3005 red", 3005, true, false}, {"3006 yellow", 3006, true, true},
      {"3007 yellow", 3007, true, true},        {"3011 red", 3011, true, false},
  };
  // A colour code placed before "AB" colours both characters, and with none the default is red.
  // Yellow lights identical dots in both planes.
  for (const Case& c : cases) {
    const auto model = c.colourCode ? MakeMessage({c.colourCode, "AB"}) : MakeMessage({"AB"});
    const PreviewPlanes planes = Build(*model, Sign(7, 60));
    EXPECT_EQ(DotsAt(planes.RedPlane, 3, 24) != 0, c.red) << c.name;
    EXPECT_EQ(DotsAt(planes.GreenPlane, 3, 24) != 0, c.green) << c.name;
    if (c.red && c.green) {
      EXPECT_EQ(planes.RedPlane, planes.GreenPlane) << c.name;
    }
  }
}

TEST(BuildPreview, MixCyclesRedGreenYellowOverTheCharactersOfTheRow) {
  const auto model = MakeMessage({3010, "HHHH"});
  const PreviewPlanes planes = Build(*model, Sign(7, 60));  // estimate 24, start 18
  const struct { bool red, green; } expected[] = {{true, false}, {false, true}, {true, true}, {true, false}};
  for (int i = 0; i < 4; ++i) {
    // 'H' advances 6, so characters 0 to 3 start at 18, 24, 30 and 36. The red, green, both, red
    // order follows each character's place in the row.
    const int column = 18 + 6 * i;
    ExpectGlyph(expected[i].red ? planes.RedPlane : planes.GreenPlane, Glyph(0, 'H'), 0, column, 6, "lit plane");
    const Plane& other = expected[i].red ? planes.GreenPlane : planes.RedPlane;
    const bool otherLit = expected[i].red && expected[i].green;
    // The other plane is lit in those six columns only for the yellow character; row 3 serves as
    // the sample row.
    EXPECT_EQ((DotsAt(other, 3, column) & 0xFC00) != 0, otherLit) << "character " << i;
  }
}

TEST(BuildPreview, RainbowBandsSplitSevenAndSixteenRowGlyphs) {
  struct Case {
    const char* name;
    int fontCode, colourCode, top;
    int firstMiddle, firstBottom, rows;
    bool topRed;
  };
  const Case cases[] = {
      {"7 rows", 2000, 3008, 0, 2, 5, 7, true},
      {"7 rows reversed", 2000, 3009, 0, 2, 5, 7, false},
      {"16 rows", 2006, 3008, 0, 5, 10, 16, true},
      {"16 rows reversed", 2007, 3009, 0, 5, 10, 16, false},
  };
  for (const Case& c : cases) {
    // '|' lights most rows of every font.
    const auto model = MakeMessage({c.fontCode, c.colourCode, "|"});
    const PreviewPlanes planes = Build(*model, Sign(7, 60));
    // Seven-row glyphs split into bands at rows 2 and 5, sixteen-row glyphs at rows 5 and 10. The
    // middle band lights both planes, and 3009 swaps which of red and green takes the top band,
    // with the bottom band taking the other.
    for (int r = 0; r < c.rows; ++r) {
      bool red = false, green = false;
      // DotsAt reads 16 dots at a time, so stepping by 16 covers the whole row wherever the glyph
      // was placed.
      for (int x = 0; x < kPlaneColumns; x += 16) {
        red = red || DotsAt(planes.RedPlane, c.top + r, x);
        green = green || DotsAt(planes.GreenPlane, c.top + r, x);
      }
      if (!red && !green) continue;  // the glyph leaves this row dark
      const bool middle = r >= c.firstMiddle && r < c.firstBottom;
      const bool topBand = r < c.firstMiddle;
      EXPECT_EQ(red, middle || (topBand == c.topRed)) << c.name << " row " << r;
      EXPECT_EQ(green, middle || (topBand != c.topRed)) << c.name << " row " << r;
    }
  }
}

TEST(BuildPreview, ShadowsFallOneDotRightInTheOtherColourAndWidenSmallGlyphs) {
  struct Case {
    const char* name;
    int colourCode;
    bool glyphRed;
  };
  for (const Case& c :
       {Case{"3003 glyph red, shadow green", 3003, true}, Case{"3004 glyph green, shadow red", 3004, false}}) {
    const auto model = MakeMessage({c.colourCode, "AB"});
    const PreviewPlanes planes = Build(*model, Sign(7, 60));  // estimate 12 without shadows: start 24
    const Plane& glyphPlane = c.glyphRed ? planes.RedPlane : planes.GreenPlane;
    const Plane& shadowPlane = c.glyphRed ? planes.GreenPlane : planes.RedPlane;
    const GlyphRows a = Glyph(0, 'A');
    ExpectGlyph(glyphPlane, a, 0, 24, 6, c.name);
    // The shadow adds one dot of advance, so 'B' starts at 24 + 6 + 1 = 31.
    ExpectGlyph(glyphPlane, Glyph(0, 'B'), 0, 31, 6, c.name);  // one extra dot of advance
    for (int r = 0; r < 7; ++r) {
      // The shadow is the glyph moved one dot right, minus the glyph's own dots. 0xFE00 takes the
      // glyph's six columns plus the shadow's seventh.
      const std::uint16_t shadow = static_cast<std::uint16_t>((a.rows[r] >> 1) & ~a.rows[r]);
      EXPECT_EQ(DotsAt(shadowPlane, r, 24) & 0xFE00, shadow & 0xFE00) << c.name << " row " << r;
      // Glyph and shadow never light the same dot.
      EXPECT_EQ(DotsAt(glyphPlane, r, 24) & DotsAt(shadowPlane, r, 24), 0) << c.name << " row " << r;
    }
  }
}

TEST(BuildPreview, FontCodesChooseTheGlyphSetAndKeepTheColour) {
  struct Case {
    const char* name;
    int fontCode;
    int fontIndex;
    int top;
  };
  const Case cases[] = {
      {"2001 wide", 2001, 1, 4},     {"2002 double", 2002, 2, 4},           {"2003 d-wide", 2003, 3, 4},
      {"2004 serif", 2004, 4, 4},    {"2005 serif double", 2005, 5, 4},     {"2006 sans 16 at row 0", 2006, 6, 0},
      {"2007 serif 16", 2007, 8, 0}, {"2009 shown as sans 16", 2009, 6, 0},
  };
  // On a 14-row sign seven-row fonts sit at row 4 and sixteen-row fonts at row 0. The column
  // centres the font's own advance for 'A', and the green from 3001 survives the font code.
  for (const Case& c : cases) {
    const auto model = MakeMessage({3001, c.fontCode, "A"});
    const PreviewPlanes planes = Build(*model, Sign(14, 60));
    const int advance = AdvanceWidth(c.fontIndex, 'A');
    const int column = (60 - advance) / 2;
    ExpectGlyph(planes.GreenPlane, Glyph(c.fontIndex, 'A'), c.top, column, 16, c.name);
    EXPECT_FALSE(AnyLit(planes.RedPlane)) << c.name;
  }
  // Fonts 6 and 8 are different sixteen-row glyph sets, so 2007 is drawn differently from 2006 and
  // 2009.
  EXPECT_NE(Glyph(6, 'A').rows, Glyph(8, 'A').rows) << "the two 16-row fonts differ";
  EXPECT_EQ(Glyph(6, 'A').count, 16);
}

TEST(BuildPreview, HighBytesGoThroughTheRemapTable) {
  struct Case {
    const char* name;
    MessageEntry entry;
    std::uint8_t signCharacter;
  };
  const Case cases[] = {
      {"e acute", MakeCharacterEntry(0xE9), 0x82},
      {"0x80 itself becomes 0xFA", MakeCharacterEntry(0x80), 0xFA},
      {"a double-byte entry outside Chinese shows its lead byte", MakeDoubleByteEntry(0xE9, 'A'), 0x82},
  };
  // One 6-dot character on 60 columns starts at (60 - 6) / 2 = 27, and the check fails if the
  // remapped glyph itself is blank.
  for (const Case& c : cases) {
    ASSERT_FALSE(IsBlank(Glyph(0, c.signCharacter))) << c.name;
    const auto model = MakeMessage({c.entry});
    const PreviewPlanes planes = Build(*model, Sign(7, 60));
    ExpectGlyph(planes.RedPlane, Glyph(0, c.signCharacter), 0, 27, 6, c.name);
    EXPECT_EQ(LitOutside(planes.RedPlane, 0, 7, 27, 6), 0) << c.name;
  }
  // An unlisted byte is sign character 0, a blank glyph.
  const auto unlisted = MakeMessage({MakeCharacterEntry(0x81)});
  EXPECT_FALSE(AnyLit(Build(*unlisted, Sign(7, 60)).RedPlane));
}

TEST(BuildPreview, TextWiderThanTheSignStartsAtColumnZeroAndIsCutAtItsEdge) {
  const auto model = MakeMessage({"HHHHHHHHHHHH"});  // 72 dots
  const PreviewPlanes planes = Build(*model, Sign(7, 60));
  // 72 dots exceed 60 columns, so drawing starts at column 0 rather than at a negative centre. The
  // last 'H', at 66, lies wholly past the sign's edge.
  ExpectGlyph(planes.RedPlane, Glyph(0, 'H'), 0, 0, 6, "first");
  ExpectGlyph(planes.RedPlane, Glyph(0, 'H'), 0, 66, 6, "last, past the edge");
  const std::vector<PreviewDot> dots = PreviewDots(planes, 7, 60, 680);
  ASSERT_EQ(dots.size(), 7u * 60u);
  const int pitch = PreviewDotGeometry(7, 60).pitch;
  // PreviewDots emits only the sign's 60 columns, so no dot lies right of column 59, at 340 +
  // pitch * 29 - 7.
  for (const PreviewDot& dot : dots) EXPECT_LE(dot.x, 680 / 2 + pitch * (59 - 30) - 7);
}

TEST(BuildPreview, StopsOnceTheDrawnWidthPasses320Dots) {
  // 'H' advances 6: characters start at 0, 6, ... 318 (drawn width 318 <= 320), the next at 324 is not drawn.
  const std::string text(80, 'H');
  const auto model = MakeMessage({std::string_view(text)});
  // On 256 columns, 80 'H's estimate 480 dots, wider than the sign, so drawing starts at column 0
  // and only the 320-dot limit stops it.
  const PreviewPlanes planes = Build(*model, Sign(7, 256));
  ExpectGlyph(planes.RedPlane, Glyph(0, 'H'), 0, 318, 6, "last drawn");
  EXPECT_EQ(LitOutside(planes.RedPlane, 0, 7, 0, 324), 0);
}

TEST(BuildPreview, ChineseLanguagesDrawPairsFromTheirTable) {
  struct Case {
    const char* name;
    int language;
    std::uint8_t lead, trail;
  };
  const Case cases[] = {{"GB2312", 4, 0xB0, 0xA1}, {"Big5", 5, 0xA4, 0xA4}};
  for (const Case& c : cases) {
    const auto model = MakeMessage({3001, MakeDoubleByteEntry(c.lead, c.trail)});
    const PreviewPlanes planes = Build(*model, Sign(16, 60, c.language));  // estimate 16: start 22
    const auto glyph = WideGlyph(c.lead, c.trail, c.language);
    ASSERT_TRUE(glyph) << c.name;
    GlyphRows rows;
    rows.count = 16;
    // Each glyph row is two table bytes, high byte first, matching the 16 dots that DotsAt
    // returns.
    for (int r = 0; r < 16; ++r) rows.rows[r] = static_cast<std::uint16_t>((*glyph)[2 * r] << 8 | (*glyph)[2 * r + 1]);
    ASSERT_FALSE(IsBlank(rows)) << c.name;
    ExpectGlyph(planes.GreenPlane, rows, 0, 22, 16, c.name);
    // The pair fills one 16-dot cell at (60 - 16) / 2 = 22, lit green only, by the 3001 before it.
    EXPECT_EQ(LitOutside(planes.GreenPlane, 0, 16, 22, 16), 0) << c.name;
    EXPECT_FALSE(AnyLit(planes.RedPlane)) << c.name;
  }
}

TEST(BuildPreview, ChineseEstimateCountsSixteenDotsPerTwoBytes) {
  // "AB" are two single bytes: the estimate is 16, so 'A' starts at 22 and 'B' follows at its advance of 6.
  const auto model = MakeMessage({"AB"});
  // In language 4 the estimate counts bytes in pairs, 16 dots per two bytes, instead of each
  // character's advance. Drawing still uses the 6-dot advance.
  const PreviewPlanes planes = Build(*model, Sign(7, 60, 4));
  ExpectGlyph(planes.RedPlane, Glyph(0, 'A'), 0, 22, 6, "A");
  ExpectGlyph(planes.RedPlane, Glyph(0, 'B'), 0, 28, 6, "B");
}

TEST(BuildPreview, RowsWithoutCharactersStayDark) {
  struct Case {
    const char* name;
    std::unique_ptr<VXM48_SIGN> model;
  };
  Case cases[] = {
      {"codes only", MakeMessage({3001, 2006, 1013, 5010})},
      {"empty", MakeMessage({})},
      {"line break only", MakeMessage({MakeLineBreakEntry()})},
  };
  for (const Case& c : cases) {
    // Build starts with every dot lit, so dark planes also show that a row with nothing to draw
    // still clears them.
    const PreviewPlanes planes = Build(*c.model, Sign(16, 96));
    EXPECT_FALSE(AnyLit(planes.RedPlane)) << c.name;
    EXPECT_FALSE(AnyLit(planes.GreenPlane)) << c.name;
  }
}

TEST(BuildPreview, StylesRunFromTheFirstEntryOfTheMessage) {
  // The row is only "A" (entries 3..3), but the green code before it still colours it.
  const auto model = MakeMessage({3001, "x", MakeLineBreakEntry(), "A"});
  PreviewPlanes planes;
  // These planes start dark, unlike those from Build. Only 'A' is drawn, so it is centred alone at
  // (60 - 6) / 2 = 27.
  BuildPreview(*model, 3, 4, Sign(7, 60), planes);
  ExpectGlyph(planes.GreenPlane, Glyph(0, 'A'), 0, 27, 6, "A");
  EXPECT_FALSE(AnyLit(planes.RedPlane));
}

TEST(BuildPreview, CountsEntriesOfAnUnknownKindAndDrawsTheRest) {
  MessageEntry odd;
  odd.kind = 7;
  const auto model = MakeMessage({"A", odd, odd});
  int unknown = 0;
  const PreviewPlanes planes = Build(*model, Sign(7, 60), &unknown);
  // Both kind-7 entries are counted and take no width, since 'A' stays centred at 27 as if it were
  // alone.
  EXPECT_EQ(unknown, 2);
  ExpectGlyph(planes.RedPlane, Glyph(0, 'A'), 0, 27, 6, "A");
}

TEST(BuildPreview, SmallOrEmptySignsDrawInsideThePlanesOnly) {
  // A 0 x 0 sign (no settings) and a 4-row sign put the 7-row glyph above row 0; nothing is written outside.
  const auto model = MakeMessage({"AB"});
  const PreviewPlanes none = Build(*model, Sign(0, 0));
  EXPECT_TRUE(PreviewDots(none, 0, 0, 680).empty());
  const PreviewPlanes small = Build(*model, Sign(4, 60));
  const GlyphRows a = Glyph(0, 'A');
  // With 4 rows the top is 4 / 2 - 3 = -1, so glyph row 0 is dropped and glyph row r lands on
  // plane row r - 1.
  for (int r = 1; r < 7; ++r) EXPECT_EQ(DotsAt(small.RedPlane, r - 1, 24) & 0xFC00, a.rows[r] & 0xFC00) << r;
}

TEST(BuildPreview, KeepsAtMost128BytesAndNeverSplitsAPair) {
  auto model = MakeMessage({});
  for (int i = 0; i < 127; ++i) model->AppendEntry(MakeCharacterEntry(' '));
  // 127 spaces fill bytes 1 to 127. The pair does not fit whole within 128 bytes, so it is
  // dropped, and only blank spaces remain to leave the plane dark.
  model->AppendEntry(MakeDoubleByteEntry(0xB0, 0xA1));  // would be bytes 128 and 129
  const PreviewPlanes planes = Build(*model, Sign(16, 256, 4));
  EXPECT_FALSE(AnyLit(planes.RedPlane));
}

}  // namespace
