// setup.ini: the 40-byte layout, the clamps and short or missing files.
#include "model/settings.h"

#include <gtest/gtest.h>

#include "model/byte_io.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<std::uint8_t> FileOf(std::initializer_list<std::int32_t> fields) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t field : fields) AppendInt32LE(bytes, field);
  return bytes;
}

TEST(Settings, SaveWritesTenLittleEndianFieldsAndLoadReadsThemBack) {
  TempFolder folder;
  const Settings saved{2, 16, 160, 1, 4, 24, 120, 3, 6, 1};
  ASSERT_TRUE(SaveSettings(saved, folder.Path()));
  EXPECT_EQ(ReadBytes(folder / "setup.ini"), FileOf({2, 16, 160, 1, 4, 24, 120, 3, 6, 1}));
  Settings loaded;
  LoadSettings(loaded, folder.Path());
  EXPECT_EQ(loaded, saved);
}

TEST(Settings, ClampsApplyWhenTheFileExists) {
  struct Case {
    const char* name;
    std::int32_t height, width, language;
    std::int32_t wantHeight, wantWidth, wantLanguage;
  };
  const Case cases[] = {
      {"small sign", 5, 20, 0, 7, 60, 0},
      {"edges stay", 7, 32, 7, 7, 32, 7},
      {"language 9", 16, 96, 9, 16, 96, 0},
      {"language 2 stays", 16, 96, 2, 16, 96, 2},
      {"negative language stays", 16, 96, -3, 16, 96, -3},
      {"largest sign stays", 60, 256, 0, 60, 256, 0},
      {"absurd sign becomes the largest", INT32_MAX, INT32_MAX, 0, 60, 256, 0},
      {"one too many", 61, 257, 0, 60, 256, 0},
      {"negative sizes", INT32_MIN, -1, 0, 7, 60, 0},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto file = FileOf({1, 2, 3, 4, 5, c.height, c.width, 8, 9, c.language});
    WriteBytes(folder / "setup.ini", file);
    Settings s;
    LoadSettings(s, folder.Path());
    EXPECT_EQ(ReadBytes(folder / "setup.ini"), file) << c.name;  // clamped in memory only
    EXPECT_EQ(s.SignHeight, c.wantHeight) << c.name;
    EXPECT_EQ(s.SignWidth, c.wantWidth) << c.name;
    EXPECT_EQ(s.Language, c.wantLanguage) << c.name;
    EXPECT_EQ(s.PictureColsIndex, 5) << c.name;
  }
}

TEST(Settings, AFrameEditedIntoTheFileIsClampedLikeATypedOne) {
  TempFolder folder;
  WriteBytes(folder / "setup.ini", FileOf({0, 300, 256, -1, 8, 16, 96, 2, 5, 0}));
  Settings s;
  LoadSettings(s, folder.Path());
  EXPECT_EQ(s.PictureLines, 94);
  EXPECT_EQ(s.PictureCols, 192);
  EXPECT_EQ(s.PictureLinesIndex, -1);
  EXPECT_EQ(s.PictureColsIndex, 8);
}

TEST(Settings, ShortAndMissingFiles) {
  TempFolder folder;
  Settings firstStart;
  LoadSettings(firstStart, folder.Path());
  // No file (a first start): zero, then the same clamps as for an unreadable file, so the
  // sign size dialog and the preview agree on a 7 x 60 sign; the picture frame is the
  // first items of the picture dialog's lists, which its boxes show.
  Settings expected;
  expected.SignHeight = 7;
  expected.SignWidth = 60;
  expected.PictureLines = 8;
  expected.PictureCols = 32;
  EXPECT_EQ(firstStart, expected);

  // Six whole fields and half of the seventh: the rest keep their values, then the clamps.
  std::filesystem::copy_file(std::string(PANEL_TEST_DATA) + "/short_setup.ini", folder / "setup.ini");
  Settings s;
  s.SignWidthIndex = 11;
  LoadSettings(s, folder.Path());
  EXPECT_EQ(s.PortIndex, 1);
  EXPECT_EQ(s.PictureCols, 160);
  EXPECT_EQ(s.SignHeight, 16);
  EXPECT_EQ(s.SignWidth, 60);  // not read: 0, clamped
  EXPECT_EQ(s.SignWidthIndex, 11);
}

TEST(Settings, AFailedSaveReportsFalse) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "setup.ini");  // a folder is never replaced
  EXPECT_FALSE(SaveSettings(Settings{}, folder.Path()));
  EXPECT_FALSE(SaveSettings(Settings{}, folder / "missing"));
}

}  // namespace
