// Painting the face's dots into an image kept between frames.
#include "tools/virtualsign/face/face_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <vector>

#include "plan/schedule_rules.h"
#include "preview/picture_dots.h"
#include "ui/dot_painter.h"

namespace {

// The most room the face takes on screen; its dots are as large as fit, up to the picture view's largest.
constexpr int kMostFaceWidth = 1024;
constexpr int kMostFaceHeight = 480;

}  // namespace

FaceView::FaceView(SignSize size, QWidget* parent)
    : QWidget(parent),
      size_(size),
      geometry_(PictureDotGeometry(size.width, size.height, kMostFaceWidth, kMostFaceHeight)) {
  // A margin of one pitch round the dots, as on a sign's frame.
  image_ = QImage((size.width + 2) * geometry_.pitch, (size.height + 2) * geometry_.pitch, QImage::Format_RGB32);
  image_.fill(Qt::black);
  std::vector<PreviewDot> dots;
  for (int row = 0; row < size.height; ++row) {
    for (int column = 0; column < size.width; ++column) {
      const QPoint at = DotCorner(row, column);
      dots.push_back({at.x(), at.y(), geometry_.size, geometry_.shape, DotColour::Grey});
    }
  }
  QPainter painter(&image_);
  PaintDots(painter, dots);
  setFixedSize(image_.size());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint FaceView::DotCorner(int row, int column) const {
  return {(column + 1) * geometry_.pitch, (row + 1) * geometry_.pitch};
}

void FaceView::ShowFrame(const PreviewPlanes& planes, std::optional<int> dimLevel) {
  std::vector<PreviewDot> changed;
  QRect area;
  const int rows = std::min(size_.height, kPlaneRows);
  for (int row = 0; row < rows; ++row) {
    if (planes.RedPlane[row] == shown_.RedPlane[row] && planes.GreenPlane[row] == shown_.GreenPlane[row]) continue;
    for (int column = 0; column < size_.width; ++column) {
      const DotColour colour = planes.ColourAt(row, column);
      if (colour == shown_.ColourAt(row, column)) continue;
      const QPoint at = DotCorner(row, column);
      changed.push_back({at.x(), at.y(), geometry_.size, geometry_.shape, colour});
      area |= QRect(at, QSize(geometry_.pitch, geometry_.pitch));
    }
  }
  shown_ = planes;
  if (!changed.empty()) {
    QPainter painter(&image_);
    // A smoothed dot's rim blends with what was under it, so the old dot goes first.
    for (const PreviewDot& dot : changed) painter.fillRect(dot.x, dot.y, dot.size, dot.size, Qt::black);
    PaintDots(painter, changed);
  }
  if (dimLevel != dimLevel_) {
    dimLevel_ = dimLevel;
    update();
  } else if (!area.isEmpty()) {
    update(area);
  }
}

void FaceView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), image_, event->rect());
  if (dimLevel_) {
    // The sign dims its LEDs: the face is darkened to the level's share of full brightness.
    const int shade = static_cast<int>(255 * (1.0 - BrightnessOfDimLevel(*dimLevel_)));
    painter.fillRect(event->rect(), QColor(0, 0, 0, shade));
  }
}
