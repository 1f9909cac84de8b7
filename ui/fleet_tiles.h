// The fleet at a moment as tiles, one per site: its name, the sign's dots of what plays first, the dim level, or a
// red "blank" where nothing is due. Drawn alike by signctl's picture and a window.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/result.h"
#include "model/settings.h"
#include "preview/preview_planes.h"

struct FleetTile {
  std::string name;                              // UTF-8
  std::vector<std::string> playing;              // the messages due, in play order (UTF-8)
  std::optional<int> dimLevel;                   // 0..7 while the sign is dimmed
  std::shared_ptr<const PreviewPlanes> preview;  // the first message's first row; none when blank or unreadable
  std::string problem;                           // why a due message shows no dots
  bool Blank() const { return playing.empty(); }
};

// Where the parts of every tile go for one sign size, relative to the tile's top left corner.
struct FleetTileLayout {
  int signHeight = 0;
  int signWidth = 0;
  QSize tile;
  QRect name;    // the site's name
  QRect panel;   // the sign's dots on their black panel, or the red blank box
  QRect status;  // what plays, and the dim level at the right
};

FleetTileLayout LayoutFleetTile(int signHeight, int signWidth);
// The tile with its top left corner at origin.
void PaintFleetTile(QPainter& painter, QPoint origin, const FleetTileLayout& layout, const FleetTile& tile);
// Every tile, in rows of as many as fit 1600 pixels (at least one).
QImage PaintFleetPicture(std::span<const FleetTile> tiles, const FleetTileLayout& layout);

// The first row of a message file as a tile shows it, at the sign size and language of settings.
Result<std::shared_ptr<const PreviewPlanes>> TilePreviewOf(const std::filesystem::path& file, const Settings& settings);
