// Running styles: font and colour codes change their own nibble, and the style at any entry matches a walk from 0.
#include "preview/preview_style.h"

#include <gtest/gtest.h>

#include "tests/support/preview_test_support.h"

namespace {

// The style byte keeps the font in its high nibble and the colour in its low nibble. A font code
// rewrites only the high nibble, a colour code only the low one, and every other entry in these
// cases leaves the byte as it was.
TEST(PreviewStyle, CodesChangeTheirOwnNibble) {
  struct Case {
    const char* name;
    std::uint8_t before;
    MessageEntry entry;
    std::uint8_t after;
  };
  const Case cases[] = {
      {"font keeps colour", 0x03, MakeCodeEntry(2007), 0x83},
      {"colour keeps font", 0x60, MakeCodeEntry(3003), 0x6A},
      {"Serif 12 shows as sans 16", 0x01, MakeCodeEntry(2011), 0x61},
      {"mix", 0x00, MakeCodeEntry(3010), 0x0F},
      {"auto colour", 0x2F, MakeCodeEntry(3011), 0x20},
      {"an action code changes nothing", 0x21, MakeCodeEntry(1013), 0x21},
      {"2012 is no font", 0x21, MakeCodeEntry(2012), 0x21},
      {"not four digits", 0x21, MakeCodeEntry("20x1"), 0x21},
      {"a character changes nothing", 0x21, MakeCharacterEntry('2'), 0x21},
  };
  for (const Case& c : cases) EXPECT_EQ(NextStyle(c.before, c.entry), c.after) << c.name;
}

TEST(PreviewStyle, StyleAtAnyEntryMatchesTheWalkFromTheStart) {
  const auto model = MakeMessage(
      {"a", 3001, "b", 2006, 1013, "c", 3008, MakeLineBreakEntry(), 2000, "d", 3000, 2002, "e", 5010, 3010, "f", 2007});
  std::uint8_t walked = 0;
  // StyleAt(i) is the style before entry i, so i runs one past the last entry to cover the style
  // after the whole message. Beyond that point it stays the same.
  for (std::int32_t i = 0; i <= model->Count(); ++i) {
    EXPECT_EQ(StyleAt(*model, i), walked) << "entry " << i;
    if (i < model->Count()) walked = NextStyle(walked, model->Entry(i));
  }
  EXPECT_EQ(StyleAt(*model, model->Count() + 5), walked) << "past the end";
  EXPECT_EQ(StyleAt(*MakeMessage({"abc"}), 3), 0);
}

// Mix colours each character by its position, in a repeating red, green, both cycle. Rainbow
// ignores the position.
TEST(PreviewStyle, MixCyclesFromRed) {
  const int expected[] = {kRed, kGreen, kRedAndGreen, kRed, kGreen};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ColourForCharacter(kMix, i), expected[i]) << i;
  EXPECT_EQ(ColourForCharacter(kRainbow, 1), kRainbow);
}

}  // namespace
