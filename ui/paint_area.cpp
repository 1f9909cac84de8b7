// A plain widget whose face a dialog paints.
#include "ui/paint_area.h"

#include <QPainter>

PaintArea::PaintArea(QSize size, QWidget* parent) : QWidget(parent) { setFixedSize(size); }

void PaintArea::SetPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void PaintArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (painter_) painter_(painter, rect());
}
