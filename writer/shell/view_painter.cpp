// Paints the editor engine's view data and the LED preview onto an editor window.
#include "writer/shell/view_painter.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <string_view>

#include "model/text_codec.h"
#include "preview/preview_geometry.h"
#include "ui/dot_painter.h"
#include "writer/engine/edit_geometry.h"
#include "writer/shell/marker_cache.h"

namespace {

// The pixel size makes glyph height independent of screen resolution. The monospace hint lets a
// different fixed-width font stand in when this family is absent.
QFont EditorFont() {
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(13);
  font.setStyleHint(QFont::Monospace);
  return font;
}

}  // namespace

// The translation makes cell coordinates relative to the view's corner. The clip keeps cells from
// drawing past the view's width and height. save and restore keep the translation, clip, font and
// pen from reaching whatever is painted next. Each cell's box is filled first, so selection shows
// even where nothing is drawn on it.
void PaintEditView(QPainter& painter, const EditView& view, MarkerCache& markers, int language) {
  const QPalette palette = QGuiApplication::palette();
  painter.save();
  painter.translate(kViewLeft, kViewTop);
  painter.setClipRect(0, 0, view.width, view.height);
  painter.fillRect(0, 0, view.width, view.height, Qt::white);
  painter.setFont(EditorFont());
  const QFontMetrics metrics(painter.font());
  for (const ViewCell& cell : view.cells) {
    const QRect box(cell.x, cell.y, cell.width, cell.height);
    painter.fillRect(box, cell.selected ? palette.color(QPalette::Highlight) : QColor(Qt::white));
    painter.setPen(cell.selected ? palette.color(QPalette::HighlightedText) : QColor(Qt::black));
    switch (cell.content) {
      case CellContent::Text: {
        // The cell holds byteCount raw bytes. They are decoded by language to UTF-8 before Qt sees
        // them.
        const std::string_view bytes(reinterpret_cast<const char*>(cell.bytes.data()),
                                     static_cast<std::size_t>(cell.byteCount));
        const QString text = QString::fromStdString(DecodeToUtf8(bytes, language));
        // drawText at a point takes the baseline, so the ascent is added to the cell's text top.
        painter.drawText(cell.x, cell.y + kTextDown + metrics.ascent(), text);
        break;
      }
      case CellContent::Code:
        // When no marker is cached for the path, the cell stays blank.
        if (const QPixmap* marker = markers.Find(cell.markerPath)) painter.drawPixmap(cell.x + 1, cell.y + 1, *marker);
        break;
      case CellContent::LineBreak:
        if (const QPixmap* mark = markers.Find(view.lineBreakMarkPath)) {
          painter.drawPixmap(cell.x, cell.y + kTextDown, *mark);
        }
        break;
      case CellContent::Unknown: {
        // A box with a question mark: the entry is there and is saved, but it is no kind the editor knows.
        painter.drawRect(QRect(cell.x + 1, cell.y + kTextDown, cell.width - 3, metrics.height() - 1));
        painter.drawText(QRect(cell.x + 1, cell.y + kTextDown, cell.width - 2, metrics.height()), Qt::AlignCenter, "?");
        break;
      }
    }
  }
  painter.restore();
}

void PaintPreviewPanel(QPainter& painter, int windowWidth) {
  const PreviewPanelGeometry geometry = PreviewPanel(windowWidth);
  const WindowRect& panel = geometry.panel;
  const WindowRect& edge = geometry.edge;
  // A QRect built from two corners includes both, so the fill reaches panel.right and
  // panel.bottom.
  painter.fillRect(QRect(QPoint(panel.left, panel.top), QPoint(panel.right, panel.bottom)), Qt::black);
  painter.setPen(Qt::black);
  painter.drawLine(edge.left, edge.top, edge.right, edge.top);
  painter.drawLine(edge.left, edge.top, edge.left, edge.bottom);
  // The white bottom and right edges are drawn last, so the two corners they share with the black
  // edges end up white.
  painter.setPen(Qt::white);
  painter.drawLine(edge.left, edge.bottom, edge.right, edge.bottom);
  painter.drawLine(edge.right, edge.top, edge.right, edge.bottom);
}

void PaintPreviewDots(QPainter& painter, const PreviewPlanes& planes, int signHeight, int signWidth, int windowWidth) {
  // PreviewDots turns the planes into dots placed for this sign size and window width.
  PaintDots(painter, PreviewDots(planes, signHeight, signWidth, windowWidth));
}
