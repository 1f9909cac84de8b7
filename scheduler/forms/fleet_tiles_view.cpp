// Laying the fleet's tiles out in rows and painting those in view.
#include "scheduler/forms/fleet_tiles_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

constexpr int kGap = 4;
constexpr int kColumnsHinted = 4;

}  // namespace

// Starts from LayoutFleetTile(16, 120) until SetTiles gives a layout. Height-for-width lets a
// scroll area ask how tall the tiles are at its width.
FleetTilesView::FleetTilesView(QWidget* parent) : QWidget(parent), layout_(LayoutFleetTile(16, 120)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void FleetTilesView::SetTiles(std::vector<FleetTile> tiles, const FleetTileLayout& layout) {
  tiles_ = std::move(tiles);
  layout_ = layout;
  // Fits the height before repainting, so the view's minimum height follows the new tile count.
  FitHeight();
  update();
}

void FleetTilesView::FitHeight() {
  setMinimumHeight(heightForWidth(width()));
  updateGeometry();
}

void FleetTilesView::resizeEvent(QResizeEvent*) { FitHeight(); }

// With tiles 116 wide and a view 500 wide, (500 − 4) / (116 + 4) gives 4 columns. A view narrower
// than one tile still gets 1 column.
int FleetTilesView::ColumnsAt(int width) const { return std::max(1, (width - kGap) / (layout_.tile.width() + kGap)); }

QRect FleetTilesView::TileRect(int index) const {
  const int columns = ColumnsAt(width());
  return QRect(kGap + index % columns * (layout_.tile.width() + kGap),
               kGap + index / columns * (layout_.tile.height() + kGap), layout_.tile.width(), layout_.tile.height());
}

int FleetTilesView::heightForWidth(int width) const {
  const int columns = ColumnsAt(width);
  // Rounds up: 9 tiles in 4 columns need 3 rows. No tiles give 0 rows and a height of kGap alone.
  const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
  return kGap + rows * (layout_.tile.height() + kGap);
}

QSize FleetTilesView::sizeHint() const {
  // Hints a width for as many columns as there are tiles, at least 1 and at most 4.
  const int columns = std::clamp(static_cast<int>(tiles_.size()), 1, kColumnsHinted);
  const int width = kGap + columns * (layout_.tile.width() + kGap);
  return {width, heightForWidth(width)};
}

void FleetTilesView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  for (int index = 0; index < static_cast<int>(tiles_.size()); ++index) {
    const QRect box = TileRect(index);
    // Only tiles that meet the exposed rectangle are painted.
    if (box.intersects(event->rect())) {
      PaintFleetTile(painter, box.topLeft(), layout_, tiles_[static_cast<std::size_t>(index)]);
    }
  }
}
