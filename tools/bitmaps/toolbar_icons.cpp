// Drawing the toolbar's icons and the About picture with plain shapes, so that they need no image files.
#include "tools/bitmaps/toolbar_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace {

const QColor kInk(0x33, 0x33, 0x33);
const QColor kPaper(0xfc, 0xfc, 0xfc);
const QColor kBlue(0x2a, 0x6a, 0xc8);
const QColor kRed(0xd0, 0x24, 0x24);
const QColor kGreen(0x20, 0x9a, 0x3a);
const QColor kAmber(0xf0, 0xb0, 0x20);

QPen Ink(double width = 1.4) { return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Sets the font and the pen on every call, so it replaces the caller's pen; anything drawn after
// it must set its own pen. The text is centred in the box.
void Text(QPainter& painter, const QRectF& box, const QString& text, int pixelSize, const QColor& colour = kInk) {
  QFont font("DejaVu Sans");
  font.setBold(true);
  font.setPixelSize(pixelSize);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, text);
}

// A sheet with a folded top-right corner.
void Page(QPainter& painter, const QRectF& box) {
  // The fold is 35% of the width. For New's box (5, 2, 14, 20), fold = 4.9, so the top edge stops
  // at x 14.1 and the cut corner meets the right edge at y 6.9.
  const double fold = box.width() * 0.35;
  QPainterPath sheet;
  sheet.moveTo(box.topLeft());
  sheet.lineTo(box.right() - fold, box.top());
  sheet.lineTo(box.right(), box.top() + fold);
  sheet.lineTo(box.bottomRight());
  sheet.lineTo(box.bottomLeft());
  sheet.closeSubpath();
  painter.setPen(Ink(1.2));
  painter.setBrush(kPaper);
  painter.drawPath(sheet);
  // The crease goes down from where the cut starts, then across to where it ends, outlining the
  // turned-down flap. It is drawn after the sheet so it lies on top.
  painter.drawPolyline(std::array{QPointF(box.right() - fold, box.top()), QPointF(box.right() - fold, box.top() + fold),
                                  QPointF(box.right(), box.top() + fold)}
                           .data(),
                       3);
}

// A sky rectangle, a sun dot 4 units in from the top-right, then a hill polygon along the bottom.
// It leaves the pen at NoPen, so callers set their own pen afterwards.
void Picture(QPainter& painter, const QRectF& box) {
  painter.setPen(Ink(1.2));
  painter.setBrush(QColor(0xcf, 0xe6, 0xff));
  painter.drawRect(box);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAmber);
  painter.drawEllipse(QPointF(box.right() - 4, box.top() + 4), 2.2, 2.2);
  painter.setBrush(kGreen);
  painter.drawPolygon(
      std::array{QPointF(box.left() + 1, box.bottom()), QPointF(box.left() + box.width() * 0.4, box.top() + 5),
                 QPointF(box.left() + box.width() * 0.7, box.bottom() - 3), QPointF(box.right(), box.bottom())}
          .data(),
      4);
}

void Arrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
  painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(from, to);
  // Heading of the shaft; image y grows downward, and atan2 handles every direction, vertical ones
  // included.
  const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
  // Each head stroke is 5 long, turned 2.5 / 3.3 ≈ 0.76 rad off the shaft, and runs back from the
  // tip. For NewLine's arrow from (19, 14) to (5, 14), the angle is π and the strokes end near
  // (8.6, 17.4) and (8.6, 10.6).
  for (const double side : {2.5, -2.5}) {
    painter.drawLine(to, to - QPointF(5 * std::cos(angle + side / 3.3), 5 * std::sin(angle + side / 3.3)));
  }
}

// A speed gauge whose needle turns further for each step.
void Gauge(QPainter& painter, int step) {
  painter.setPen(Ink(1.6));
  painter.setBrush(kPaper);
  // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock, so 0 to 180
  // × 16 is the upper half of a disc centred at (12, 14) with radius 10.
  painter.drawChord(QRectF(2, 4, 20, 20), 0, 180 * 16);
  // Step 0 would point left, and each step turns the needle π/6 clockwise. Step 3 gives π/2, so
  // the 8-long needle ends straight up at (12, 6); step 5 ends 30° above the right.
  const double angle = M_PI - M_PI * step / 6.0;
  painter.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(12, 14), QPointF(12 + 8 * std::cos(angle), 14 - 8 * std::sin(angle)));
  // The step number sits in the box below the pivot, inside the gauge's flat lower half.
  Text(painter, QRectF(0, 14, 24, 10), QString::number(step), 10, kBlue);
}

void New(QPainter& p) { Page(p, QRectF(5, 2, 14, 20)); }

void Open(QPainter& p) {
  p.setPen(Ink(1.2));
  p.setBrush(QColor(0xe8, 0xb8, 0x40));
  p.drawPolygon(
      std::array{QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(21, 8), QPointF(21, 20), QPointF(2, 20)}.data(),
      6);
  // The lighter front flap is drawn second so it covers the lower part of the back panel.
  p.setBrush(QColor(0xf6, 0xd0, 0x60));
  p.drawPolygon(std::array{QPointF(2, 20), QPointF(6, 11), QPointF(23, 11), QPointF(20, 20)}.data(), 4);
}

void Save(QPainter& p) {
  p.setPen(Ink(1.2));
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 3, 12, 7));
  p.setBrush(QColor(0xdd, 0xdd, 0xdd));
  p.drawRect(QRectF(7, 14, 10, 7));
}

void Select(QPainter& p) {
  // The dashed frame uses its own blue pen; Text then swaps in its own pen for the letter.
  p.setPen(QPen(kBlue, 1.4, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2.5, 4.5, 19, 15));
  Text(p, QRectF(2, 4, 20, 16), "A", 12);
}

void Cut(QPainter& p) {
  p.setPen(Ink(1.8));
  p.drawLine(QPointF(7, 3), QPointF(15, 15));
  p.drawLine(QPointF(17, 3), QPointF(9, 15));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kRed, 1.8));
  p.drawEllipse(QPointF(7, 18), 3.5, 3.5);
  p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
}

void Copy(QPainter& p) {
  // The second page is drawn after the first, so its filled sheet hides the overlap.
  Page(p, QRectF(3, 2, 12, 16));
  Page(p, QRectF(9, 6, 12, 16));
}

void Paste(QPainter& p) {
  p.setPen(Ink(1.2));
  p.setBrush(QColor(0xb0, 0x80, 0x40));
  p.drawRoundedRect(QRectF(3, 4, 15, 18), 2, 2);
  p.setBrush(QColor(0xaa, 0xaa, 0xaa));
  p.drawRect(QRectF(7, 2, 7, 4));
  // The page is drawn last so it lies over the board.
  Page(p, QRectF(10, 9, 11, 13));
}

void Delete(QPainter& p) {
  p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6, 6), QPointF(18, 18));
  p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void Date(QPainter& p) {
  p.setPen(Ink(1.2));
  p.setBrush(kPaper);
  p.drawRect(QRectF(3, 4, 18, 17));
  p.setBrush(kRed);
  // The red band repeats the top of the white rectangle with the same outline pen, so it looks
  // like the header of one card.
  p.drawRect(QRectF(3, 4, 18, 5));
  Text(p, QRectF(3, 9, 18, 12), "31", 9);
}

void Time(QPainter& p) {
  p.setPen(Ink(1.6));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(12, 12), 9, 9);
  p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12, 12), QPointF(12, 6));
  p.drawLine(QPointF(12, 12), QPointF(16, 14));
}

void Temperature(QPainter& p) {
  p.setPen(Ink(1.2));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(9.5, 2, 5, 15), 2.5, 2.5);
  p.setBrush(kRed);
  p.drawEllipse(QPointF(12, 18), 4, 4);
  // With no pen but the red brush still set, this rectangle joins the bulb to the tube as an
  // unoutlined red column.
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(11, 8, 2, 9));
}

void NewLine(QPainter& p) {
  p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(19, 4), QPointF(19, 14));
  Arrow(p, QPointF(19, 14), QPointF(5, 14), kBlue);
}

void NewPage(QPainter& p) {
  Page(p, QRectF(3, 2, 12, 16));
  Arrow(p, QPointF(9, 20), QPointF(21, 20), kBlue);
}

void StringFile(QPainter& p) {
  Page(p, QRectF(4, 2, 16, 20));
  Text(p, QRectF(4, 7, 16, 12), "ab", 9, kBlue);
}

void PictureLoad(QPainter& p) {
  Picture(p, QRectF(2.5, 5.5, 15, 12));
  Arrow(p, QPointF(19, 2), QPointF(19, 13), kGreen);
}

void PictureView(QPainter& p) {
  Picture(p, QRectF(2.5, 3.5, 15, 12));
  p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
  // The lens is white at alpha 160, so the picture still shows through it.
  p.setBrush(QColor(255, 255, 255, 160));
  p.drawEllipse(QPointF(14, 14), 4.5, 4.5);
  p.drawLine(QPointF(17.5, 17.5), QPointF(21.5, 21.5));
}

// ToolbarIcon holds a plain function pointer, which cannot carry a step, so each step gets a
// wrapper of its own.
void Speed1(QPainter& p) { Gauge(p, 1); }
void Speed2(QPainter& p) { Gauge(p, 2); }
void Speed3(QPainter& p) { Gauge(p, 3); }
void Speed4(QPainter& p) { Gauge(p, 4); }
void Speed5(QPainter& p) { Gauge(p, 5); }

void NoHold(QPainter& p) {
  p.setPen(Ink(1.6));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(12, 13), 9, 9);
  // A short stem above the dial, at x 12 from y 2 to 4.
  p.drawLine(QPointF(12, 2), QPointF(12, 4));
  Text(p, QRectF(3, 5, 18, 16), "0", 11, kRed);
}

void Transmit(QPainter& p) {
  p.setPen(Ink(1.8));
  p.drawLine(QPointF(12, 10), QPointF(12, 22));
  p.drawLine(QPointF(8, 22), QPointF(16, 22));
  p.setBrush(kRed);
  p.drawEllipse(QPointF(12, 9), 2, 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap));
  // Two arcs of radius 5 and 9 around the dot at (12, 9). Each starts at 30° and spans 120°, so
  // both arch over the top.
  for (const double r : {5.0, 9.0}) {
    p.drawArc(QRectF(12 - r, 9 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
  }
}

// Pairs each file name with its drawing function; ToolbarIcons hands out the entries in this
// order.
constexpr std::array kToolbarIcons{
    ToolbarIcon{"new.png", New},
    ToolbarIcon{"open.png", Open},
    ToolbarIcon{"save.png", Save},
    ToolbarIcon{"select.png", Select},
    ToolbarIcon{"cut.png", Cut},
    ToolbarIcon{"copy.png", Copy},
    ToolbarIcon{"paste.png", Paste},
    ToolbarIcon{"delete.png", Delete},
    ToolbarIcon{"date.png", Date},
    ToolbarIcon{"time.png", Time},
    ToolbarIcon{"temperature.png", Temperature},
    ToolbarIcon{"newline.png", NewLine},
    ToolbarIcon{"newpage.png", NewPage},
    ToolbarIcon{"string.png", StringFile},
    ToolbarIcon{"picture-load.png", PictureLoad},
    ToolbarIcon{"picture-view.png", PictureView},
    ToolbarIcon{"speed1.png", Speed1},
    ToolbarIcon{"speed2.png", Speed2},
    ToolbarIcon{"speed3.png", Speed3},
    ToolbarIcon{"speed4.png", Speed4},
    ToolbarIcon{"speed5.png", Speed5},
    ToolbarIcon{"no-hold.png", NoHold},
    ToolbarIcon{"transmit.png", Transmit},
};

}  // namespace

// The span views the static array, so it stays valid for as long as the program runs.
std::span<const ToolbarIcon> ToolbarIcons() { return kToolbarIcons; }

QImage DrawToolbarIcon(const ToolbarIcon& icon) {
  QImage image(kToolbarIconSize, kToolbarIconSize, QImage::Format_ARGB32);
  // Pixels that no shape touches stay fully transparent, since the ARGB32 image starts cleared.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // Antialiasing blends fractional coordinates, such as 2.5 and 9.5, and the curves across
  // neighbouring pixels.
  painter.setRenderHint(QPainter::Antialiasing);
  icon.draw(painter);
  return image;
}

QImage DrawAboutPicture() {
  // The name in a small bitmap font of its own, then every lit pixel as an amber dot.
  constexpr int kColumns = 84;
  constexpr int kRows = 9;
  constexpr int kPitch = 4;
  // Holds one grayscale pixel per dot of the sign, 84 × 9, with white text on black.
  QImage letters(kColumns, kRows, QImage::Format_Grayscale8);
  letters.fill(Qt::black);
  {
    QPainter painter(&letters);
    QFont font("DejaVu Sans");
    font.setPixelSize(9);
    // Without antialiasing each glyph pixel comes out fully black or fully white, so the test
    // against 127 is sharp.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kColumns, kRows), Qt::AlignCenter, "PANEL WRITER");
  }
  // Each letter pixel becomes a 4-pixel cell, with a 4-pixel border on every side: 84 × 4 + 8 =
  // 344 by 9 × 4 + 8 = 44.
  QImage image(kColumns * kPitch + 8, kRows * kPitch + 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool lit = qGray(letters.pixel(column, row)) > 127;
      // Unlit pixels are drawn too, as dim dots, so the whole grid of the sign shows.
      painter.setBrush(lit ? QColor(0xff, 0xc0, 0x20) : QColor(0x30, 0x30, 0x30));
      // Each dot is 3 across in a 4-pixel pitch, leaving a one-pixel gap. Column 0 covers x 4 to
      // 7.
      painter.drawEllipse(QRectF(4 + column * kPitch, 4 + row * kPitch, kPitch - 1, kPitch - 1));
    }
  }
  return image;
}
