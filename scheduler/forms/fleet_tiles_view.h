// The fleet's tiles in rows as wide as the view, for the Fleet View window.
#pragma once

#include <QWidget>
#include <vector>

#include "ui/fleet_tiles.h"

class FleetTilesView : public QWidget {
  Q_OBJECT

 public:
  explicit FleetTilesView(QWidget* parent = nullptr);

  void SetTiles(std::vector<FleetTile> tiles, const FleetTileLayout& layout);
  const std::vector<FleetTile>& Tiles() const { return tiles_; }
  // Where tile index lies in the view at its present width.
  QRect TileRect(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int ColumnsAt(int width) const;
  // A scroll area gives the view its width; the tiles then decide the height.
  void FitHeight();

  std::vector<FleetTile> tiles_;
  FleetTileLayout layout_;
};
