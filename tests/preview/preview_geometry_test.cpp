// Where the preview's dots are painted: pitch and size by sign size, positions and colours, the panel.
#include "preview/preview_geometry.h"

#include <gtest/gtest.h>

namespace {

// The cases mark where the dot drops from pitch-6 circles to pitch 4, 3 and 2 squares or pixels as
// the sign grows. 120 columns or 9 rows already leave size 6 behind, and from 33 rows on the pitch
// is 1.
TEST(PreviewDotGeometry, PitchAndSizeBySignSize) {
  struct Case {
    int height, width;
    int pitch, size;
    DotShape shape;
  };
  const Case cases[] = {
      {7, 60, 6, 5, DotShape::Circle},   {8, 119, 6, 5, DotShape::Circle},  {8, 120, 4, 3, DotShape::Square},
      {8, 179, 4, 3, DotShape::Square},  {8, 180, 3, 2, DotShape::Square},  {8, 211, 3, 2, DotShape::Square},
      {8, 212, 2, 1, DotShape::Pixel},   {9, 60, 4, 3, DotShape::Square},   {16, 179, 4, 3, DotShape::Square},
      {16, 180, 3, 2, DotShape::Square}, {16, 211, 3, 2, DotShape::Square}, {16, 212, 2, 1, DotShape::Pixel},
      {17, 60, 2, 1, DotShape::Pixel},   {32, 256, 2, 1, DotShape::Pixel},  {33, 60, 1, 1, DotShape::Pixel},
      {60, 256, 1, 1, DotShape::Pixel},
  };
  for (const Case& c : cases) {
    const DotGeometry g = PreviewDotGeometry(c.height, c.width);
    EXPECT_EQ(g.pitch, c.pitch) << c.height << "x" << c.width;
    EXPECT_EQ(g.size, c.size) << c.height << "x" << c.width;
    EXPECT_EQ(g.shape, c.shape) << c.height << "x" << c.width;
  }
}

TEST(PreviewDots, PositionsAroundTheWindowCentreAndColours) {
  PreviewPlanes planes;
  // Bit 0x80 of a plane byte is its leftmost column, so bit 0x40 of byte 1 is column 9.
  planes.RedPlane[0][0] = 0x80;    // row 0, column 0: red
  planes.GreenPlane[6][0] = 0x01;  // row 6, column 7: green
  planes.RedPlane[3][1] = 0x40;    // row 3, column 9: both
  planes.GreenPlane[3][1] = 0x40;
  // A 7 by 60 sign in a 681-dot window gives 420 dots in row-major order, read back as row * 60 +
  // column.
  const std::vector<PreviewDot> dots = PreviewDots(planes, 7, 60, 681);
  ASSERT_EQ(dots.size(), 420u);
  struct Case {
    int row, column;
    int x, y;
    DotColour colour;
  };
  // x = 681 / 2 + 6 * (column - 30) - 7, y = 6 * (row - 3) + 363
  const Case cases[] = {
      {0, 0, 153, 345, DotColour::Red},
      {6, 7, 195, 381, DotColour::Green},
      {3, 9, 207, 363, DotColour::Yellow},
      {6, 59, 507, 381, DotColour::Grey},
  };
  // With 681 / 2 = 340, column 0 lands at 340 - 180 - 7 = 153 and row 0 at 363 - 18 = 345. Both
  // planes lit gives yellow, and neither gives grey.
  for (const Case& c : cases) {
    const PreviewDot& dot = dots[static_cast<std::size_t>(c.row * 60 + c.column)];
    EXPECT_EQ(dot.x, c.x) << c.row << "," << c.column;
    EXPECT_EQ(dot.y, c.y) << c.row << "," << c.column;
    EXPECT_EQ(dot.colour, c.colour) << c.row << "," << c.column;
    EXPECT_EQ(dot.size, 5);
    EXPECT_EQ(dot.shape, DotShape::Circle);
  }
}

TEST(PreviewDots, OddSignSizesAndEmptySigns) {
  const PreviewPlanes planes;
  // Nine rows give pitch 4, as in the table above, so the top-left dot sits 16 dots above the
  // centre row and 120 left of the centre column.
  const std::vector<PreviewDot> dots = PreviewDots(planes, 9, 61, 640);
  ASSERT_EQ(dots.size(), 9u * 61u);
  // 61 / 2 = 30 and 9 / 2 = 4, rounded towards zero.
  EXPECT_EQ(dots[0].x, 320 + 4 * (0 - 30) - 7);
  EXPECT_EQ(dots[0].y, 4 * (0 - 4) + 363);
  // A sign without rows or without columns yields no dots.
  EXPECT_TRUE(PreviewDots(planes, 0, 0, 640).empty());
  EXPECT_TRUE(PreviewDots(planes, 16, 0, 640).empty());
}

TEST(PreviewPanel, BlackPanelInsideASunkenEdge) {
  const PreviewPanelGeometry panel = PreviewPanel(680);
  // The sunken edge starts one dot above and one dot left of the black panel.
  EXPECT_EQ(panel.panel, (WindowRect{3, 331, 672, 395}));
  EXPECT_EQ(panel.edge, (WindowRect{2, 330, 672, 396}));
}

}  // namespace
