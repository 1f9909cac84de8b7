// The sign's character remap and the Hangul pair conversion.
#include "protocol/code_page.h"

#include <gtest/gtest.h>

#include "protocol/command_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Takes the bytes by value, converts that copy in place and returns it, so each case fits in one
// expression.
std::vector<std::uint8_t> Converted(std::vector<std::uint8_t> bytes, int language) {
  ConvertCodePage(bytes, language);
  return bytes;
}

TEST(CodePage, WesternLanguagesRemapBytesAbove0x80) {
  struct Case {
    std::uint8_t in, out;
  };
  // Languages 0 to 3 remap only bytes from 0x80 up: 0xE9 becomes 0x82 and 0xA1 becomes 0x00, while
  // 0x80 stays as it is; 0x1F, 0x41 and 0x7F pass through.
  const Case cases[] = {{0xE9, 0x82}, {0xA1, 0x00}, {0x80, 0x80}, {0x83, 0x9F}, {0xC7, 0x80},
                        {0xFF, 0x98}, {0xDC, 0x9A}, {0x41, 0x41}, {0x1F, 0x1F}, {0x7F, 0x7F}};
  for (int language = 0; language <= 3; ++language) {
    for (const Case& c : cases) {
      EXPECT_EQ(Converted({c.in}, language), std::vector<std::uint8_t>{c.out}) << int{c.in} << " lang " << language;
    }
  }
  // The preview draws 0x80 as 0xFA, although the file conversion leaves it as 0x80.
  EXPECT_EQ(SignCharacterForPreview(0x80), 0xFA);
  EXPECT_EQ(SignCharacterForPreview(0xE9), 0x82);
}

TEST(CodePage, ChineseAndOtherLanguagesLeaveBytesAlone) {
  const std::vector<std::uint8_t> bytes{0xB0, 0xA1, 0xE9, 0x41};
  for (int language : {4, 5, 7, -1}) EXPECT_EQ(Converted(bytes, language), bytes) << language;
}

TEST(CodePage, Language6TurnsHangulIntoJohab) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> in, out;
  };
  // A convertible pair becomes another two-byte pair, and a pair outside what can be converted
  // becomes two zeros. A lead byte with no usable trail byte becomes one zero and the next byte is
  // kept; this covers a lead byte at the end of the data, before ']', or before 0x1F.
  const std::vector<Case> cases = {
      {"syllable GA", {0xB0, 0xA1}, {0x88, 0x61}},
      {"extended syllable", {0x81, 0x41}, {0x88, 0x63}},
      {"symbol pair in range", {0xA1, 0xA1}, {0x00, 0x00}},
      {"hanja above the range", {0xCA, 0xA1}, {0x00, 0x00}},
      {"lead byte ends the file", {0x41, 0xB0}, {0x41, 0x00}},
      {"lead byte before framing", {0xB0, ']', '$'}, {0x00, ']', '$'}},
      {"lead byte before a checkpoint", {0xB0, 0x1F}, {0x00, 0x1F}},
      {"0x80 is no lead byte", {0x80, 0x41}, {0x80, 0x41}},
  };
  for (const Case& c : cases) EXPECT_EQ(Converted(c.in, 6), c.out) << c.name;
}

TEST(CodePage, TheWholeFileIsConvertedInPlace) {
  TempFolder folder;
  // Two changed bytes far apart show that the file overload converts the whole file, not just its
  // start, and keeps its size.
  std::vector<std::uint8_t> bytes(200000, 'x');
  bytes[10] = 0xE9;
  bytes[150000] = 0xE9;
  auto file = CommandFile::Create(folder.Path());
  ASSERT_TRUE(file.Ok());
  ASSERT_TRUE(file->Replace(bytes).Ok());
  ASSERT_TRUE(ConvertCodePage(*file, 0).Ok());
  const auto converted = ReadBytes(file->Path());
  ASSERT_EQ(converted.size(), bytes.size());
  EXPECT_EQ(converted[10], 0x82);
  EXPECT_EQ(converted[150000], 0x82);
}

}  // namespace
