// A placeable metafile lands in its header box at 96 dots per inch, whatever units and origin its drawing uses.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
