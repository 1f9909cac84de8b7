// Painting the week's cells and finding the cell under the mouse.
#include "scheduler/forms/week_plan_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "plan/plan_text.h"
#include "plan/week_plan.h"
#include "ui/qt_text.h"

namespace {

constexpr int kTimeColumn = 44;  // the hour labels at the left
constexpr int kDayHeader = 20;   // the day names above
constexpr int kFooter = 8;       // room for the half of the last hour label below the cells
constexpr int kRowHeight = 4;
// At the size hint each ten-minute row is 4 pixels high and each day column 92 pixels wide.
constexpr int kColumnWidth = 92;
constexpr int kLabelEvery = 12;  // rows between hour labels: two hours
// Translucent white laid over the cells in which the highlighted message is not due.
const QColor kFaded(255, 255, 255, 190);
const QColor kDimShade(0, 0, 0, 150);
const QColor kHourLine(0, 0, 0, 40);

}  // namespace

QColor MessageColour(int position) {
  // Hues around the circle by the golden angle, kept out of the reds (330°..30°) that mean blank.
  const double turn = std::fmod(position * 0.381966, 1.0);
  // turn lies in [0, 1), so the hue stays between 35 and 324, clear of the reds; position 1 gives
  // 0.381966 and hue 145, and position 3 gives 0.145898 and hue 77.
  const int hue = 35 + static_cast<int>(turn * 290);
  // Neighbouring positions also differ in brightness, so close hues stay distinguishable.
  const int value = position % 2 == 0 ? 235 : 190;
  return QColor::fromHsv(hue, 170, value);
}

QColor BlankColour() { return {210, 0, 0}; }

WeekPlanGrid::WeekPlanGrid(QWidget* parent) : QWidget(parent) {
  // Move events then arrive without a pressed button, which hover needs.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WeekPlanGrid::SetPlan(const WeekPlan* plan) {
  plan_ = plan;
  update();
}

void WeekPlanGrid::SetHighlight(int position) {
  highlight_ = position;
  update();
}

void WeekPlanGrid::SetChosenCell(int cell) {
  chosen_ = cell;
  update();
}

QSize WeekPlanGrid::sizeHint() const {
  // With seven days and 144 rows this is 44 + 7 × 92 = 688 by 20 + 576 + 1 + 8 = 605; the 1 is the
  // bottom border line.
  return {kTimeColumn + kDaysPerWeek * kColumnWidth, kDayHeader + kStepsPerDay * kRowHeight + 1 + kFooter};
}

QSize WeekPlanGrid::minimumSizeHint() const {
  return {kTimeColumn + kDaysPerWeek * 40, kDayHeader + kStepsPerDay * 3 + 1 + kFooter};
}

QRect WeekPlanGrid::CellsArea() const {
  // One pixel less in each direction keeps the right and bottom border lines inside the widget.
  return QRect(kTimeColumn, kDayHeader, width() - kTimeColumn - 1, height() - kDayHeader - 1 - kFooter);
}

QRect WeekPlanGrid::CellRect(int cell) const {
  const QRect area = CellsArea();
  const WeekMoment at = MomentOfCell(cell);
  // Edges come from proportional integer division, so neighbouring cells share edges with no gaps,
  // and widths differ by at most a pixel; e.g. an area 644 wide at left 44 puts weekday 1 at
  // pixels 136 to 227.
  const int left = area.left() + area.width() * at.weekday / kDaysPerWeek;
  const int right = area.left() + area.width() * (at.weekday + 1) / kDaysPerWeek;
  const int top = area.top() + area.height() * at.step / kStepsPerDay;
  const int bottom = area.top() + area.height() * (at.step + 1) / kStepsPerDay;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int WeekPlanGrid::CellAt(QPoint point) const {
  const QRect area = CellsArea();
  // The size check also keeps the divisions below away from zero.
  if (!area.contains(point) || area.width() <= 0 || area.height() <= 0) return -1;
  const int day = (point.x() - area.left()) * kDaysPerWeek / area.width();
  const int step = (point.y() - area.top()) * kStepsPerDay / area.height();
  // The clamps keep a point on the last pixel within the last day and row.
  return CellOf({std::min(day, kDaysPerWeek - 1), std::min(step, kStepsPerDay - 1)});
}

void WeekPlanGrid::PaintCell(QPainter& painter, int cell) const {
  const QRect box = CellRect(cell);
  // A blank cell is solid red only, with no hatch or fading.
  if (plan_->Blank(cell)) {
    painter.fillRect(box, BlankColour());
    return;
  }
  // One stripe per message due, in play order.
  const std::vector<int> due = plan_->DueAt(cell);
  for (std::size_t index = 0; index < due.size(); ++index) {
    // A 92-pixel cell with three due messages gets stripes 0–30, 30–61 and 61–92 from its left
    // edge.
    const int left = box.left() + box.width() * static_cast<int>(index) / static_cast<int>(due.size());
    const int right = box.left() + box.width() * static_cast<int>(index + 1) / static_cast<int>(due.size());
    painter.fillRect(QRect(left, box.top(), right - left, box.height()), MessageColour(due[index]));
  }
  if (plan_->DimLevelAt(cell)) painter.fillRect(box, QBrush(kDimShade, Qt::BDiagPattern));
  // Fading comes last so that it covers the stripes and the hatch alike.
  if (highlight_ >= 0 && !plan_->Due(cell, highlight_)) painter.fillRect(box, kFaded);
}

void WeekPlanGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const QRect area = CellsArea();
  painter.fillRect(area, Qt::white);
  painter.setPen(palette().windowText().color());
  for (int day = 0; day < kDaysPerWeek; ++day) {
    const QRect column = CellRect(CellOf({day, 0}));
    painter.drawText(QRect(column.left(), 0, column.width(), kDayHeader), Qt::AlignCenter,
                     QStringOf(ShortDayName(day)));
  }
  // Labels run every two hours, including step 144 at the bottom edge; each is centred on its
  // line, which is why kFooter leaves room below the cells.
  for (int step = 0; step <= kStepsPerDay; step += kLabelEvery) {
    const int y = area.top() + area.height() * step / kStepsPerDay;
    painter.drawText(QRect(0, y - 8, kTimeColumn - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QStringOf(StepText(step)));
  }
  // Without a plan only the white empty grid and its lines are drawn.
  if (plan_ != nullptr) {
    for (int cell = 0; cell < kCellsPerWeek; ++cell) PaintCell(painter, cell);
  }
  // Hour lines across, day lines down.
  painter.setPen(kHourLine);
  // One line per hour, every six rows; the top and bottom edges are drawn separately below.
  for (int step = 6; step < kStepsPerDay; step += 6) {
    const int y = area.top() + area.height() * step / kStepsPerDay;
    painter.drawLine(area.left(), y, area.right(), y);
  }
  painter.setPen(Qt::darkGray);
  for (int day = 0; day <= kDaysPerWeek; ++day) {
    const int x = area.left() + area.width() * day / kDaysPerWeek;
    painter.drawLine(x, area.top(), x, area.bottom());
  }
  painter.drawLine(area.left(), area.top(), area.right(), area.top());
  painter.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
  // The hovered frame is drawn before the chosen one, so the chosen black frame wins when both are
  // the same cell.
  for (const int cell : {hovered_, chosen_}) {
    if (cell < 0) continue;
    painter.setPen(QPen(cell == chosen_ ? Qt::black : Qt::darkGray, 2));
    painter.drawRect(CellRect(cell).adjusted(-1, -1, 1, 1));
  }
}

void WeekPlanGrid::mouseMoveEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  // The signal is emitted only when the cell changes, not for every pixel moved.
  if (cell == hovered_) return;
  hovered_ = cell;
  update();
  emit CellHovered(cell);
}

void WeekPlanGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Only left clicks on a cell count.
  if (const int cell = CellAt(event->position().toPoint()); cell >= 0) emit CellClicked(cell);
}

void WeekPlanGrid::leaveEvent(QEvent*) {
  // The -1 is emitted once, and only if a cell was hovered.
  if (hovered_ < 0) return;
  hovered_ = -1;
  update();
  emit CellHovered(-1);
}
