// The sign's panel picture (signctl's pictures, the fleet's tiles) equals its dots painted one by one with the shared
// dot painter, for every shape of dot.
#include <gtest/gtest.h>

#include <QPainter>
#include <random>

#include "ui/dot_painter.h"

namespace {

TEST(SignPanel, EqualsTheDotsPaintedOneByOneOnBlack) {
  struct Case {
    const char* name;
    int height, width;
  };
  const Case cases[] = {{"circles", 7, 60}, {"squares of 3", 16, 120}, {"squares of 2", 16, 200}, {"pixels", 40, 256}};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreviewPlanes planes;
    for (DotPlane* plane : {&planes.RedPlane, &planes.GreenPlane}) {
      for (auto& row : *plane) {
        for (auto& byte : row) byte = static_cast<std::uint8_t>(random());
      }
    }
    const int margin = 5;
    const QImage panel = PaintSignPanel(planes, c.height, c.width, margin);
    QImage painted(panel.size(), QImage::Format_RGB32);
    painted.fill(Qt::black);
    const std::vector<PreviewDot> dots = PreviewDots(planes, c.height, c.width, 0);
    QPainter painter(&painted);
    PaintDots(painter, dots, QPoint(margin - dots.front().x, margin - dots.front().y));
    painter.end();
    EXPECT_TRUE(panel == painted);
  }
}

}  // namespace
