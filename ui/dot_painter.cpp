// The one painter of sign dots.
#include "ui/dot_painter.h"

#include <QPainter>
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
  const int shiftX = margin - dots.front().x, shiftY = margin - dots.front().y;
  QPainter painter(&image);
  PaintDots(painter, dots, QPoint(shiftX, shiftY));
  return image;
}
