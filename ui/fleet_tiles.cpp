// Laying out and painting the fleet's tiles.
#include "ui/fleet_tiles.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

#include "model/message_file.h"
#include "plan/schedule_rules.h"
#include "preview/preview_geometry.h"
#include "preview/row_preview.h"
#include "ui/dot_painter.h"

namespace {

// Sizes in pixels: kPadding surrounds the tile's parts, kPanelMargin is the black border
// PaintSignPanel leaves round the dots, kNarrowestTile keeps name and status readable beside a
// small sign, and kWidestPicture caps how wide a row of PaintFleetPicture may grow.
constexpr int kPadding = 8;
constexpr int kPanelMargin = 4;
constexpr int kLineHeight = 18;
constexpr int kNarrowestTile = 240;
constexpr int kWidestPicture = 1600;
constexpr int kTextPixels = 13;

const QColor kTileGround(32, 32, 32);
const QColor kTileEdge(96, 96, 96);
const QColor kBlankRed(200, 0, 0);
const QColor kProblemColour(255, 160, 0);

QFont TileFont(bool bold, int pixels = kTextPixels) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The length is passed, so the conversion reads exactly the string's bytes and needs no
// terminator.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "promo.msg, news.msg" as far as it fits.
QString PlayingText(const FleetTile& tile) {
  QString text;
  // The separator goes only between names; a blank tile gives an empty string.
  for (const std::string& name : tile.playing) text += (text.isEmpty() ? "" : ", ") + Utf8(name);
  return text;
}

QString DimText(int level) {
  // The level's share of full brightness is shown as a percentage with at most three significant
  // digits.
  return QString("dim %1 (%2 %)").arg(level).arg(BrightnessOfDimLevel(level) * 100, 0, 'g', 3);
}

// A text too long for the box is cut at its right end with an ellipsis rather than running over
// the next part.
void DrawElided(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment alignment) {
  painter.drawText(box, static_cast<int>(alignment | Qt::AlignVCenter),
                   QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, box.width()));
}

}  // namespace

FleetTileLayout LayoutFleetTile(int signHeight, int signWidth) {
  const DotGeometry dots = PreviewDotGeometry(signHeight, signWidth);
  // The first dot's left edge to the last dot's right edge is pitch times (count - 1) plus one
  // dot, then the margin on both sides; e.g. with pitch 6 and dot size 5, a 16-row sign gives 6 *
  // 15 + 5 + 8 = 103 pixels.
  const QSize panel(dots.pitch * (signWidth - 1) + dots.size + 2 * kPanelMargin,
                    dots.pitch * (signHeight - 1) + dots.size + 2 * kPanelMargin);
  // A small sign still gets a 240-pixel tile; a large one gets its panel plus padding on both
  // sides.
  const int width = std::max(kNarrowestTile, panel.width() + 2 * kPadding);
  FleetTileLayout layout;
  layout.signHeight = signHeight;
  layout.signWidth = signWidth;
  layout.name = QRect(kPadding, kPadding, width - 2 * kPadding, kLineHeight);
  // The panel is centred; a blank box takes the same place, at least a line high.
  layout.panel = QRect((width - panel.width()) / 2, layout.name.bottom() + 1 + kPadding / 2, panel.width(),
                       std::max(panel.height(), kLineHeight * 2));
  // The parts stack downwards: name, half a padding, panel, half a padding, status, then a full
  // padding below, which sets the tile's height.
  layout.status = QRect(kPadding, layout.panel.bottom() + 1 + kPadding / 2, width - 2 * kPadding, kLineHeight);
  layout.tile = QSize(width, layout.status.bottom() + 1 + kPadding);
  return layout;
}

// The painter's state is saved and restored, so the caller's pen, font and transform are
// unchanged; translating to origin lets every layout rectangle stay tile-relative.
void PaintFleetTile(QPainter& painter, QPoint origin, const FleetTileLayout& layout, const FleetTile& tile) {
  painter.save();
  painter.translate(origin);
  painter.fillRect(QRect(QPoint(0, 0), layout.tile), kTileGround);
  painter.setPen(kTileEdge);
  // One pixel less, so the edge line falls inside the tile and not on the next tile's first column
  // or row.
  painter.drawRect(QRect(QPoint(0, 0), layout.tile - QSize(1, 1)));

  painter.setPen(Qt::white);
  painter.setFont(TileFont(true));
  DrawElided(painter, layout.name, Utf8(tile.name), Qt::AlignLeft);

  if (tile.Blank()) {
    painter.fillRect(layout.panel, kBlankRed);
    painter.setFont(TileFont(true, 2 * kTextPixels));
    painter.drawText(layout.panel, Qt::AlignCenter, "blank");
  } else if (tile.preview) {
    painter.fillRect(layout.panel, Qt::black);
    const QImage dots = PaintSignPanel(*tile.preview, layout.signHeight, layout.signWidth, kPanelMargin);
    // The image is centred, because the panel box may be taller than the dots (it is at least two
    // lines high).
    painter.drawImage(layout.panel.center() - QPoint(dots.width() / 2, dots.height() / 2), dots);
    if (tile.dimLevel) {
      // The sign dims its LEDs: the dots are darkened to the level's share of full brightness.
      const int shade = static_cast<int>(255 * (1.0 - BrightnessOfDimLevel(*tile.dimLevel)));
      // The overlay's alpha grows as brightness falls; e.g. a brightness of 0.25 gives a shade of
      // 191 out of 255.
      painter.fillRect(layout.panel, QColor(0, 0, 0, shade));
    }
  } else {
    painter.fillRect(layout.panel, Qt::black);
    painter.setPen(kProblemColour);
    painter.setFont(TileFont(false));
    DrawElided(painter, layout.panel.adjusted(kPadding, 0, -kPadding, 0), Utf8(tile.problem), Qt::AlignHCenter);
  }

  painter.setPen(Qt::lightGray);
  painter.setFont(TileFont(false));
  QRect playing = layout.status;
  if (tile.dimLevel && !tile.Blank()) {
    const QString dim = DimText(*tile.dimLevel);
    painter.drawText(layout.status, static_cast<int>(Qt::AlignRight | Qt::AlignVCenter), dim);
    // The names' box loses the dim text's width and a padding, so elided names stop short of it.
    playing.setRight(playing.right() - QFontMetrics(painter.font()).horizontalAdvance(dim) - kPadding);
  }
  DrawElided(painter, playing, tile.Blank() ? "nothing due" : PlayingText(tile), Qt::AlignLeft);
  painter.restore();
}

QImage PaintFleetPicture(std::span<const FleetTile> tiles, const FleetTileLayout& layout) {
  // As many tiles as fit 1600 pixels, never fewer than one nor more than there are tiles; e.g.
  // 240-pixel tiles give 6 columns, but 4 tiles give 4.
  const int columns =
      std::clamp(kWidestPicture / std::max(1, layout.tile.width()), 1, std::max(1, static_cast<int>(tiles.size())));
  // A ceiling division; no tiles give no rows, and the image is then kept one tile high.
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  QImage image(columns * layout.tile.width(), std::max(1, rows) * layout.tile.height(), QImage::Format_RGB32);
  QPainter painter(&image);
  // The tiles cover the picture but for the end of the last row, which alone is filled first: a picture of a large
  // fleet is tens of megabytes.
  const int lastRowTiles = static_cast<int>(tiles.size()) - (rows - 1) * columns;
  // Example: 7 tiles in 3 columns give 3 rows and 1 tile in the last, so black is filled from x =
  // 240 across the rest of that row; with no tiles the whole single row is filled.
  if (rows == 0 || lastRowTiles < columns) {
    const int left = rows == 0 ? 0 : lastRowTiles * layout.tile.width();
    painter.fillRect(QRect(left, image.height() - layout.tile.height(), image.width() - left, layout.tile.height()),
                     Qt::black);
  }
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    // Tiles go row by row, left to right.
    const int column = static_cast<int>(index) % columns, row = static_cast<int>(index) / columns;
    PaintFleetTile(painter, QPoint(column * layout.tile.width(), row * layout.tile.height()), layout, tiles[index]);
  }
  return image;
}

Result<std::shared_ptr<const PreviewPlanes>> TilePreviewOf(const std::filesystem::path& file,
                                                           const Settings& settings) {
  auto model = std::make_unique<VXM48_SIGN>();
  // A file that cannot be loaded gives the loader's own reason.
  if (Status loaded = TryLoadMessageFile(*model, file); !loaded) return Failure{loaded.Reason()};
  auto planes = std::make_shared<PreviewPlanes>();
  // Only row 0 of the message is built; a message with nothing to show there fails.
  if (!BuildRowPreview(*model, 0, settings, *planes).built) return Failure{"no row to show"};
  // Converted to a pointer to const, so every tile sharing it can only read it.
  return std::shared_ptr<const PreviewPlanes>(std::move(planes));
}
