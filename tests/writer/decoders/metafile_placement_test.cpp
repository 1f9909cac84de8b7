// A placeable metafile lands in its header box at 96 dots per inch, whatever units and origin its drawing uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tools/generators/pattern_metafile.h"
#include "writer/decoders/picture_file.h"
#include "writer/engine/picture_conversion.h"

namespace {

using picture_pattern::WmfMapping;

bool SameDot(Rgb want, Rgb got) {
  const DotBits a = DotOf(want), b = DotOf(got);
  return a.red == b.red && a.green == b.green && IsBackground(want) == IsBackground(got);
}

// How many pixels light another dot than the pattern's (or lie off it as background where it has
// none), allowing the pattern to stand up to slack dots away in either direction.
int DotsThatDiffer(const RgbImage& image, int slack) {
  int count = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      bool near = false;
      for (int dy = -slack; dy <= slack && !near; ++dy) {
        for (int dx = -slack; dx <= slack && !near; ++dx)
          near = SameDot(picture_pattern::At(x + dx, y + dy), image.At(x, y));
      }
      if (!near) ++count;
    }
  }
  return count;
}

struct PlacementCase {
  const char* name;
  WmfMapping mapping;
  int width;  // the header box in dots
  int height;
  int slack;  // dots the drawing may stand off: a drawing placed by its drawn bounds includes its pens' widths
};

TEST(MetafilePlacement, TheWholeDrawingLandsInTheHeaderBox) {
  using picture_pattern::kHeight, picture_pattern::kWidth;
  using picture_pattern::kUnwindowedHeight, picture_pattern::kUnwindowedWidth;
  const PlacementCase cases[] = {
      {"box and drawing in the same units", {}, kWidth, kHeight, 0},
      {"twips in the box, the drawing as well", {0, 0, 1440, 0, 0, 15, 15}, kWidth, kHeight, 0},
      {"box at 96 a inch, drawing at 20 units a dot", {-4, -4, 96, 0, 0, 20, 20}, kWidth, kHeight, 0},
      {"box and drawing with their own origins and scales",
       {-1, -1, 192, 100, 600, 10, 14, true, true},
       kWidth,
       kHeight,
       0},
      {"drawing upside down in its units", {0, 0, 1000, 0, 960, 20, -20, true, true}, kWidth, kHeight, 0},
      {"drawing with a negative origin", {500, 300, 96, -3000, -2000, 7, 9}, kWidth, kHeight, 0},
      {"no window records: the drawing's own bounds",
       {-1, -1, 96, 500, 300, 3, 3, false},
       kUnwindowedWidth,
       kUnwindowedHeight,
       1},
      {"no window records, a drawing in other units than the box",
       {0, 0, 1440, 40, 80, 3, 5, false, true},
       kUnwindowedWidth,
       kUnwindowedHeight,
       1},
  };
  TempFolder folder;
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(folder / "drawing.wmf", picture_pattern::PatternWmf(c.mapping));
    const Result<RgbImage> image = DecodePictureFile(folder / "drawing.wmf");
    ASSERT_TRUE(image) << image.Reason();
    EXPECT_EQ(image->Width(), c.width);
    EXPECT_EQ(image->Height(), c.height);
    EXPECT_EQ(DotsThatDiffer(*image, c.slack), 0);
  }
}

// A placeable file of 96 units an inch whose window puts 20 units on a dot: a text 12 dots high in
// red, "HHHH", with its top-left corner at dot (10, 10) of a 200 x 40 dot box.
std::vector<std::uint8_t> TextWmf() {
  using namespace picture_pattern::detail;
  std::vector<std::uint8_t> out;
  Put32(out, 0x9AC6CDD7);
  for (const int v : {0, 0, 0, 200, 40, 96, 0, 0}) Put16(out, v);
  int checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= out[i] | (out[i + 1] << 8);
  Put16(out, checksum);
  const std::size_t start = out.size();
  for (const int v : {1, 9, 0x300, 0, 0, 1, 0, 0, 0}) Put16(out, v);  // size and largest record patched below
  auto record = [&](int function, std::vector<int> words) {
    Put32(out, static_cast<std::int64_t>(3 + words.size()));
    Put16(out, function);
    for (const int w : words) Put16(out, w);
  };
  record(0x020B, {0, 0});                                     // SETWINDOWORG
  record(0x020C, {40 * 20, 200 * 20});                        // SETWINDOWEXT: 20 units a dot
  std::vector<int> font{-12 * 20, 0, 0, 0, 400, 0, 0, 0, 0};  // LOGFONT: 12 dots high, normal weight
  const char face[32] = "Times New Roman";
  for (int i = 0; i < 32; i += 2) font.push_back(static_cast<unsigned char>(face[i]) | face[i + 1] << 8);
  record(0x02FB, font);                                                   // CREATEFONTINDIRECT, object 0
  record(0x012D, {0});                                                    // SELECTOBJECT
  record(0x0102, {1});                                                    // SETBKMODE transparent
  record(0x012E, {0});                                                    // SETTEXTALIGN top left
  record(0x0209, {0x00FF, 0});                                            // SETTEXTCOLOR red
  record(0x0521, {4, 'H' | 'H' << 8, 'H' | 'H' << 8, 10 * 20, 10 * 20});  // TEXTOUT "HHHH" at y, x
  record(0, {});
  Patch32(out, start + 6, static_cast<std::int64_t>((out.size() - start) / 2));
  Patch32(out, start + 12, 3 + 25);
  return out;
}

TEST(MetafilePlacement, TextKeepsItsShapeWhereTheDrawingsUnitsAreNotDots) {
  TempFolder folder;
  WriteBytes(folder / "text.wmf", TextWmf());
  const Result<RgbImage> image = DecodePictureFile(folder / "text.wmf");
  ASSERT_TRUE(image) << image.Reason();
  ASSERT_EQ((std::array{image->Width(), image->Height()}), (std::array{200, 40}));
  int left = image->Width(), top = image->Height(), right = -1, bottom = -1;
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      if (!DotOf(image->At(x, y)).red) continue;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, 0) << "no red text";
  // Four capitals of a 12-dot font: about 8 dots high and 30 to 40 wide, from about (10, 12).
  EXPECT_NEAR(left, 10, 2);
  EXPECT_NEAR(top, 12, 3);
  EXPECT_NEAR(bottom - top + 1, 8, 3);
  EXPECT_NEAR(right - left + 1, 36, 8);
}

}  // namespace
