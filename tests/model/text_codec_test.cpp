// Text through the code page of each language, both ways.
#include "model/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCodec, EncodeTextKeepsWhatTheCodePageHoldsAndReplacesTheRest) {
  struct Case {
    const char* name;
    std::string utf8;
    int language;
    std::string unencodable;
    std::string expected;
  };
  // The language number chooses the code page, and the third argument replaces each character the
  // page lacks. An empty replacement drops the character, and an invalid UTF-8 byte also counts as
  // one character.
  const Case cases[] = {
      {"western accents", "Café €", 0, "?", "Caf\xE9 \x80"},
      {"a character outside 1252 is replaced", "a中b", 0, "?", "a?b"},
      {"or left out", "a中b", 1, "", "ab"},
      {"simplified chinese pairs", "中A", 4, "?",
       "\xD6\xD0"
       "A"},
      {"traditional chinese pairs", "中", 5, "?", "\xA4\xA4"},
      {"line ends pass through", "a\r\nb", 0, "", "a\r\nb"},
      {"a stray byte is one unencodable character",
       std::string("a\xFF"
                   "b"),
       0, "?", "a?b"},
  };
  // Each case's name is streamed so that a failure shows which case broke.
  for (const Case& c : cases) EXPECT_EQ(EncodeText(c.utf8, c.language, c.unencodable), c.expected) << c.name;
}

TEST(TextCodec, EncodeTextExactlyNamesTheFirstCharacterTheCodePageCannotHold) {
  struct Case {
    const char* name;
    std::string utf8;
    int language;
    bool ok;
    std::string expected;  // the bytes, or the reason
  };
  // Only the first character that cannot be encoded is named: for "a中b文", the reason mentions 中
  // but not 文. The reason also names the code page.
  const Case cases[] = {
      {"western", "Café", 0, true, "Caf\xE9"},
      {"empty", "", 4, true, ""},
      {"simplified", "中A", 4, true,
       "\xD6\xD0"
       "A"},
      {"chinese in 1252", "a中b文", 0, false, "the character \"中\" is not in code page WINDOWS-1252"},
      {"euro in gb2312", "x€", 4, false, "the character \"€\" is not in code page GB2312"},
  };
  for (const Case& c : cases) {
    const Result<std::string> encoded = EncodeTextExactly(c.utf8, c.language);
    ASSERT_EQ(encoded.Ok(), c.ok) << c.name;
    // The same field holds either the expected bytes or the expected reason, depending on whether
    // the case should succeed.
    EXPECT_EQ(c.ok ? *encoded : encoded.Reason(), c.expected) << c.name;
  }
}

TEST(TextCodec, DecodeUndoesEncodeForHeldCharacters) {
  for (const int language : {0, 4, 5}) {
    const std::string text = language == 0 ? "Grüße" : "中文";
    // An empty replacement is passed, but these words are fully held by each page, so decoding
    // gives back the exact UTF-8 text.
    EXPECT_EQ(DecodeToUtf8(EncodeText(text, language, ""), language), text) << language;
  }
}

// Every code page keeps ASCII as it is, control characters and NUL included.
TEST(TextCodec, DecodeKeepsAscii) {
  std::string ascii;
  // All 128 byte values from 0 to 0x7F, including NUL, which std::string can hold inside a string.
  for (int byte = 0; byte < 0x80; ++byte) ascii += static_cast<char>(byte);
  for (const int language : {0, 4, 5}) EXPECT_EQ(DecodeToUtf8(ascii, language), ascii) << language;
}

}  // namespace
