// The one painter of sign dots.
#include "ui/dot_painter.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <vector>

QColor ColourOfDot(DotColour colour) {
  switch (colour) {
    case DotColour::Red:
      return {255, 0, 0};
    case DotColour::Green:
      return {0, 255, 0};
    case DotColour::Yellow:
      return {255, 255, 0};
    case DotColour::Grey:
      break;
  }
  return {128, 128, 128};
}

void PaintDots(QPainter& painter, std::span<const PreviewDot> dots, QPoint shift) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setRenderHint(QPainter::Antialiasing, true);
  for (const PreviewDot& dot : dots) {
    const QColor colour = ColourOfDot(dot.colour);
    const QRect box(dot.x + shift.x(), dot.y + shift.y(), dot.size, dot.size);
    if (dot.shape == DotShape::Circle) {
      painter.setBrush(colour);
      painter.drawEllipse(box);
    } else {
      painter.fillRect(box, colour);
    }
  }
  painter.restore();
}

QImage PaintSignPanel(const PreviewPlanes& planes, int signHeight, int signWidth, int margin) {
  const DotGeometry geometry = PreviewDotGeometry(signHeight, signWidth);
  QImage image(geometry.pitch * (signWidth - 1) + geometry.size + 2 * margin,
               geometry.pitch * (signHeight - 1) + geometry.size + 2 * margin, QImage::Format_RGB32);
  image.fill(Qt::black);
  const std::vector<PreviewDot> dots = PreviewDots(planes, signHeight, signWidth, 0);
  if (dots.empty()) return image;
  // Window coordinates put the sign's centre near the window's; the picture starts at its first dot.
  const QPoint shift(margin - dots.front().x, margin - dots.front().y);
  // Dots never overlap and lie on black, so each is a copy of the one dot of its colour painted on black: a
  // large sign's picture takes a copy per dot rather than a painted shape.
  std::array<QImage, 4> stamps;
  for (const PreviewDot& dot : dots) {
    QImage& stamp = stamps[static_cast<std::size_t>(dot.colour)];
    if (stamp.isNull()) {
      stamp = QImage(dot.size, dot.size, QImage::Format_RGB32);
      stamp.fill(Qt::black);
      QPainter painter(&stamp);
      const PreviewDot alone{0, 0, dot.size, dot.shape, dot.colour};
      PaintDots(painter, std::span(&alone, 1));
    }
    const QRect box = QRect(dot.x + shift.x(), dot.y + shift.y(), dot.size, dot.size) & image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y) {
      const auto* from = reinterpret_cast<const QRgb*>(stamp.constScanLine(y - dot.y - shift.y()));
      auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
      std::copy_n(from + (box.left() - dot.x - shift.x()), box.width(), to + box.left());
    }
  }
  return image;
}
