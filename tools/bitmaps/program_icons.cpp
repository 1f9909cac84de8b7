// Drawing the programs' menu icons: a dark rounded panel whose dots spell a pen stroke or a clock.
#include "tools/bitmaps/program_icons.h"

#include <QPainter>
#include <array>

namespace {

// Each icon is an 8 by 8 dot grid, given as rows of characters, plus the colour of its lit dots.
constexpr std::array kProgramIcons{
    ProgramIcon{"panel-sign-writer",
                {"........", "#.....#.", "#.....#.", "#..#..#.", "#..#..#.", "#.#.#.#.", "##...##.", "#.....#."},
                qRgb(0xff, 0x50, 0x30)},
    ProgramIcon{"panel-sign-scheduler",
                {"..####..", ".#....#.", "#..#...#", "#..#...#", "#..###.#", "#......#", ".#....#.", "..####.."},
                qRgb(0x40, 0xe0, 0x60)},
};

constexpr std::array kSizes{16, 22, 24, 32, 48, 64, 128, 256};

}  // namespace

std::span<const ProgramIcon> ProgramIcons() { return kProgramIcons; }

std::span<const int> ProgramIconSizes() { return kSizes; }

// Worked example at size 64: the margin is 4, so the panel is 56x56 at (4,4) with corner radius 8.
// The dot pitch is (56 - 8) / 8 = 6 and each dot is 4.8 wide. The first dot centre sits at 4 + 4 +
// 3 = 11 on both axes.
QImage DrawProgramIcon(const ProgramIcon& icon, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const double margin = size / 16.0;
  const QRectF panel(margin, margin, size - 2 * margin, size - 2 * margin);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x20, 0x20, 0x24));
  painter.drawRoundedRect(panel, size / 8.0, size / 8.0);
  const double pitch = (panel.width() - 2 * margin) / 8.0;
  const double dot = pitch * 0.8;
  for (std::size_t row = 0; row < icon.rows.size(); ++row) {
    for (std::size_t column = 0; column < 8; ++column) {
      // Each row is read for its first eight characters. '#' lights the dot in the icon's colour,
      // and any other character leaves it dark grey.
      const bool lit = icon.rows[row][column] == '#';
      painter.setBrush(lit ? QColor(icon.lit) : QColor(0x48, 0x48, 0x4c));
      const QPointF centre(panel.left() + margin + (static_cast<double>(column) + 0.5) * pitch,
                           panel.top() + margin + (static_cast<double>(row) + 0.5) * pitch);
      painter.drawEllipse(centre, dot / 2, dot / 2);
    }
  }
  return image;
}
