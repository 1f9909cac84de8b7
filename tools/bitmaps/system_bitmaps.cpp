// The pictures of the code markers, the line-break mark and the connection lamps.
#include "tools/bitmaps/system_bitmaps.h"

#include <QPainter>
#include <QRadialGradient>

#include "model/picture_record.h"
#include "tools/bitmaps/marker_labels.h"

namespace {

// Family colours of the top band.
QColor FamilyColour(CodeFamily family) {
  // Colour of the marker's top band for each family. Black is returned for a value outside the
  // enum.
  switch (family) {
    case CodeFamily::Action:
      return QColor(0x1f, 0x4e, 0x9a);
    case CodeFamily::Font:
      return QColor(0x44, 0x44, 0x44);
    case CodeFamily::Colour:
      return QColor(0x22, 0x22, 0x22);
    case CodeFamily::Animation:
      return QColor(0x7a, 0x2f, 0x8f);
    case CodeFamily::Option:
      return QColor(0x0b, 0x6e, 0x69);
    case CodeFamily::Picture:
      return QColor(0x8a, 0x55, 0x10);
    case CodeFamily::StringFile:
      return QColor(0xb3, 0x4b, 0x00);
  }
  return Qt::black;
}

// Short family name written in the top band. An unlisted value yields an empty string.
QString FamilyTag(CodeFamily family) {
  switch (family) {
    case CodeFamily::Action:
      return "ACT";
    case CodeFamily::Font:
      return "FONT";
    case CodeFamily::Colour:
      return "COLOR";
    case CodeFamily::Animation:
      return "ANIM";
    case CodeFamily::Option:
      return "OPT";
    case CodeFamily::Picture:
      return "PIC";
    case CodeFamily::StringFile:
      return "STR";
  }
  return {};
}

// Writes text centred in rect, shrinking the font until it fits the width.
void FitQStringOf(QPainter& painter, const QRect& rect, const QString& text, int pixelSize, bool serif = false) {
  QFont font(serif ? "DejaVu Serif" : "DejaVu Sans");
  font.setBold(true);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Tries sizes from pixelSize downward and keeps the first whose width fits the rectangle. At 6
  // px it stops even if the text is still wider.
  for (int size = pixelSize; size >= 6; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(text) <= rect.width() || size == 6) break;
  }
  painter.setFont(font);
  painter.drawText(rect, Qt::AlignCenter, text);
}

// Colour marker: the sign's colours as they light, as swatch bands.
void PaintColourSwatch(QPainter& painter, const QRect& area, int previewColour) {
  const QColor red(0xe0, 0x10, 0x10), green(0x10, 0xb0, 0x10), amber(0xf0, 0xb0, 0x00);
  switch (previewColour) {
    case 2:
      painter.fillRect(area, green);
      break;
    case 3:
      painter.fillRect(area, amber);
      break;
    case 4:
    case 5: {  // rainbow: red, amber, green bands (reversed for the second)
      const QColor first = previewColour == 4 ? red : green;
      const QColor last = previewColour == 4 ? green : red;
      const int band = area.height() / 3;
      painter.fillRect(QRect(area.left(), area.top(), area.width(), band), first);
      painter.fillRect(QRect(area.left(), area.top() + band, area.width(), band), amber);
      painter.fillRect(QRect(area.left(), area.top() + 2 * band, area.width(), area.height() - 2 * band), last);
      break;
    }
    case 8:
    case 10:  // glyph in one colour with a shadow in the other
      painter.fillRect(area, previewColour == 10 ? red : green);
      // The second colour covers the lower-right quarter of the area.
      painter.fillRect(area.adjusted(area.width() / 2, area.height() / 2, 0, 0), previewColour == 10 ? green : red);
      break;
    case 15: {  // mix: characters cycle through the three colours
      // The width splits into thirds, and the last third takes the rounding remainder.
      const int third = area.width() / 3;
      painter.fillRect(QRect(area.left(), area.top(), third, area.height()), red);
      painter.fillRect(QRect(area.left() + third, area.top(), third, area.height()), green);
      painter.fillRect(QRect(area.left() + 2 * third, area.top(), area.width() - 2 * third, area.height()), amber);
      break;
    }
    default:
      painter.fillRect(area, red);
      break;
  }
}

}  // namespace

// A code outside every range returns a plain white square. Otherwise index is the code's offset
// from the start of its range.
QImage DrawCodeMarker(int code) {
  QImage image(kMarkerSize, kMarkerSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  const CodeRange* range = RangeOfCode(code);
  if (range == nullptr) return image;
  const auto index = static_cast<std::size_t>(code - range->first);

  QPainter painter(&image);
  const QColor family = FamilyColour(range->family);
  // A 10-pixel band in the family colour carries the family tag in white. The middle text area
  // spans y 10 to 20 and the bottom area y 20 to 29, so they share row 20.
  painter.fillRect(QRect(0, 0, kMarkerSize, 10), family);
  painter.setPen(Qt::white);
  FitQStringOf(painter, QRect(0, 0, kMarkerSize, 10), FamilyTag(range->family), 8);

  const QRect middle(1, 10, kMarkerSize - 2, 11);
  const QRect bottom(1, 20, kMarkerSize - 2, 10);
  painter.setPen(Qt::black);
  switch (range->family) {
    case CodeFamily::Action:
    case CodeFamily::Animation: {
      // Four consecutive codes share one item, so index / 4 picks the label. For example, action
      // index 6 is item 1, "Hold". The position label comes from the code's position field.
      const auto positioned = *PositionedCodeOf(code);
      const auto item = index / 4;
      FitQStringOf(painter, middle,
                   QStringOf(range->family == CodeFamily::Action ? kActionLabels[item] : kAnimationLabels[item]), 9);
      // A lighter tint of the family colour sits behind the position label.
      painter.fillRect(bottom.adjusted(3, 1, -3, 0), family.lighter(190));
      FitQStringOf(painter, bottom, QStringOf(kPositionLabels[positioned.position]), 8);
      break;
    }
    case CodeFamily::Font: {
      // The sample "Aa" is drawn in a serif face when the font's menu item begins with "Serif".
      const bool serif = kFonts[index].menuItem.starts_with("Serif");
      FitQStringOf(painter, middle, "Aa", 10, serif);
      FitQStringOf(painter, bottom, QStringOf(kFontLabels[index]), 8);
      break;
    }
    case CodeFamily::Colour:
      PaintColourSwatch(painter, QRect(1, 11, kMarkerSize - 2, 19), kColours[index].previewColour);
      // Amber swatches get black text and all other swatches white text, so the label stays
      // readable.
      painter.setPen(kColours[index].previewColour == 3 ? Qt::black : Qt::white);
      FitQStringOf(painter, QRect(1, 11, kMarkerSize - 2, 19), QStringOf(kColourLabels[index]), 9);
      break;
    case CodeFamily::Option:
      FitQStringOf(painter, middle, QStringOf(kOptionLabels[index].top), 8);
      FitQStringOf(painter, bottom, QStringOf(kOptionLabels[index].bottom), 8);
      break;
    case CodeFamily::Picture:
      FitQStringOf(painter, QRect(1, 10, kMarkerSize - 2, 20), QString(QChar(SlotLetter(static_cast<int>(index)))), 16);
      break;
    case CodeFamily::StringFile:
      FitQStringOf(painter, QRect(1, 10, kMarkerSize - 2, 20), QString(QChar(StringFileLabel(code))), 16);
      break;
  }
  // The border is drawn last, so it frames everything else. Using kMarkerSize - 1 keeps the
  // one-pixel outline inside the image.
  painter.setPen(family);
  painter.drawRect(0, 0, kMarkerSize - 1, kMarkerSize - 1);
  return image;
}

// An 8x16 return arrow: a stem from (6,2) down to row 11, a stroke left to column 1, and two short
// strokes forming the head.
QImage DrawLineBreakMark() {
  QImage image(8, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0x1f, 0x4e, 0x9a), 1));
  // A return arrow: down from the top right, then left, with an arrow head.
  painter.drawLine(6, 2, 6, 11);
  painter.drawLine(1, 11, 6, 11);
  painter.drawLine(1, 11, 3, 9);
  painter.drawLine(1, 11, 3, 13);
  return image;
}

// A 16x16 round lamp on a transparent ground. Any colour other than Red or Green is drawn grey.
QImage DrawLamp(LampColour colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor base = colour == LampColour::Red     ? QColor(0xd0, 0x10, 0x10)
                      : colour == LampColour::Green ? QColor(0x10, 0xc0, 0x20)
                                                    : QColor(0x90, 0x90, 0x90);
  // The light spot sits up and left of centre, at (6,6) within the circle spanning 1.5 to 14.5. It
  // runs from a lighter centre to a darker rim.
  QRadialGradient glow(QPointF(6, 6), 8);
  glow.setColorAt(0, base.lighter(170));
  glow.setColorAt(1, base.darker(120));
  painter.setBrush(glow);
  painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  return image;
}

namespace {

// Each sign dot takes 5 pixels: a 4-pixel dot and a 1-pixel gap.
constexpr int kDotPitch = 5;

// The text as lit dots: drawn small, then each dark pixel of it becomes a lamp of the sign.
void DrawSignLine(QPainter& painter, const QString& text, int row, const QColor& colour, int columns) {
  // The text is drawn at 10 px, without antialiasing, into a mask 12 pixels high and columns wide.
  // Each mask pixel darker than 128 becomes a lit dot, placed at dot row row + y.
  QImage mask(columns, 12, QImage::Format_Grayscale8);
  mask.fill(Qt::white);
  QPainter pen(&mask);
  QFont font("DejaVu Sans Mono", 1, QFont::Bold);
  font.setPixelSize(10);
  font.setStyleStrategy(QFont::NoAntialias);
  pen.setFont(font);
  pen.setPen(Qt::black);
  pen.drawText(mask.rect(), Qt::AlignCenter, text);
  pen.end();
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < columns; ++x) {
      const bool lit = qGray(mask.pixel(x, y)) < 128;
      painter.setBrush(lit ? colour : QColor(0x26, 0x26, 0x26));
      painter.drawEllipse(QRectF(2 + x * kDotPitch, 2 + (row + y) * kDotPitch, kDotPitch - 1, kDotPitch - 1));
    }
  }
}

}  // namespace

QImage DrawSplash() {
  QImage image(305, 209, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // 301 usable pixels give 60 dot columns. The three lines start at dot rows 2, 15 and 28, each 12
  // rows tall. The last dot row, 39, sits at y 197 to 201, inside the 209-pixel height.
  const int columns = (image.width() - 4) / kDotPitch;
  DrawSignLine(painter, "PANEL", 2, QColor(0xff, 0x30, 0x20), columns);
  DrawSignLine(painter, "SCHEDULER", 15, QColor(0xff, 0xb0, 0x10), columns);
  DrawSignLine(painter, "SITES", 28, QColor(0x30, 0xe0, 0x40), columns);
  return image;
}
