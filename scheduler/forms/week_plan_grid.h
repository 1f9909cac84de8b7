// The week of one site as a grid: seven day columns, Sunday first, by 144 ten-minute rows; each cell in the colours
// of the messages due, dimmed cells shaded, blank cells red, and the cells of one chosen message standing out.
#pragma once

#include <QColor>
#include <QWidget>

class WeekPlan;

// The colour of a message by its play position; none of them is the red of a blank cell.
QColor MessageColour(int position);
// The red of a cell in which nothing is due.
QColor BlankColour();

class WeekPlanGrid : public QWidget {
  Q_OBJECT

 public:
  explicit WeekPlanGrid(QWidget* parent = nullptr);

  // The plan drawn (none: an empty grid); it must outlive its use here.
  void SetPlan(const WeekPlan* plan);
  // The play position whose cells stand out, the others faded; -1 for none.
  void SetHighlight(int position);
  // The cell framed as chosen; -1 for none.
  void SetChosenCell(int cell);

  // The cell under a point of the widget, or -1 outside the cells.
  int CellAt(QPoint point) const;
  QRect CellRect(int cell) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void CellHovered(int cell);  // -1 when the mouse leaves the cells
  void CellClicked(int cell);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRect CellsArea() const;
  void PaintCell(QPainter& painter, int cell) const;

  const WeekPlan* plan_ = nullptr;
  int highlight_ = -1;
  int chosen_ = -1;
  int hovered_ = -1;
};
