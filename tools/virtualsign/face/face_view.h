// The sign's face on screen: its dots, painted by the shared dot painter, dimmed as the dimming table says.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "model/settings.h"
#include "preview/preview_geometry.h"

class FaceView : public QWidget {
 public:
  explicit FaceView(SignSize size, QWidget* parent = nullptr);

  // Shows planes; only the dots that changed are painted again.
  void ShowFrame(const PreviewPlanes& planes, std::optional<int> dimLevel);
  QSize sizeHint() const override { return image_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPoint DotCorner(int row, int column) const;

  SignSize size_;
  DotGeometry geometry_;
  QImage image_;
  PreviewPlanes shown_;
  std::optional<int> dimLevel_;
};
