// A plain widget whose face a dialog paints, such as a picture's dots or a preview in its frame.
#pragma once

#include <QWidget>
#include <functional>

class PaintArea : public QWidget {
 public:
  using Painter = std::function<void(QPainter&, const QRect& area)>;

  explicit PaintArea(QSize size, QWidget* parent = nullptr);
  void SetPainter(Painter painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Painter painter_;
};
