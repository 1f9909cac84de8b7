// The state marks, drawn once: a filled disc for a site sent, an open ring for one never sent.
#include "scheduler/forms/site_state_look.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace {

// Side of the square pixmap in pixels; the circle is inset 2.5 on each side, so its box is 11
// wide, which leaves room for the 1.5-pixel pen.
constexpr int kMarkSize = 16;

// The two colours of one state and whether its mark is a filled disc or an open ring.
struct Look {
  QColor mark;
  QColor text;
  bool filled;
};

// NeverSent, and any value outside the four named ones, falls through to the grey open ring with a
// default-constructed text colour.
Look LookOf(SiteStateKind kind) {
  switch (kind) {
    case SiteStateKind::UpToDate:
      return {QColor(0x2E, 0xA0, 0x43), QColor(0x1B, 0x6E, 0x2C), true};
    case SiteStateKind::ChangedSince:
      return {QColor(0xE3, 0x9B, 0x12), QColor(0x9A, 0x5B, 0x00), true};
    case SiteStateKind::Failed:
      return {QColor(0xD0, 0x2B, 0x2B), QColor(0xB0, 0x10, 0x10), true};
    case SiteStateKind::NeverSent:
      break;
  }
  return {QColor(0x90, 0x90, 0x90), QColor(), false};
}

// The pen is the mark colour after darker(130), so even a filled disc keeps a visible outline.
QIcon Mark(const Look& look) {
  QPixmap pixmap(kMarkSize, kMarkSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(look.mark.darker(130), 1.5));
  painter.setBrush(look.filled ? QBrush(look.mark) : QBrush(Qt::NoBrush));
  painter.drawEllipse(QRectF(2.5, 2.5, kMarkSize - 5, kMarkSize - 5));
  return QIcon(pixmap);
}

}  // namespace

QIcon StateIcon(SiteStateKind kind) {
  // Built on the first call and kept; the entries are looked up by the enum's numeric value, so
  // their order must match SiteStateKind's order.
  static const std::array icons{Mark(LookOf(SiteStateKind::NeverSent)), Mark(LookOf(SiteStateKind::UpToDate)),
                                Mark(LookOf(SiteStateKind::ChangedSince)), Mark(LookOf(SiteStateKind::Failed))};
  return icons[static_cast<std::size_t>(kind)];
}

QColor StateColour(SiteStateKind kind) { return LookOf(kind).text; }

// A result short of taking everything shows as failed; skipped, unreached and unknown results show
// as never sent.
QIcon ResultIcon(SiteResult result) {
  switch (result) {
    case SiteResult::TookEverything:
      return StateIcon(SiteStateKind::UpToDate);
    case SiteResult::NotEverything:
    case SiteResult::Stopped:
      return StateIcon(SiteStateKind::Failed);
    case SiteResult::Skipped:
    case SiteResult::NotReached:
      break;
  }
  return StateIcon(SiteStateKind::NeverSent);
}
