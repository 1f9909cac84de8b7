// The Week Plan window: the grid, its legend and key, the hovered cell's text and the chosen cell's dots.
#include "scheduler/forms/t_week_plan_form.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "plan/plan_text.h"
#include "scheduler/fleet/fleet_of_store.h"
#include "scheduler/forms/week_plan_grid.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/site_plan.h"
#include "ui/dot_painter.h"
#include "ui/qt_text.h"

namespace {

// Side length in pixels of the legend icons and the key swatches.
constexpr int kSwatch = 14;
constexpr int kPanelMargin = 4;
// The blank summary names at most this many spans and only counts the rest.
constexpr std::size_t kBlankSpansNamed = 4;

// The ground is filled first so that a patterned brush, such as the diagonal hatch of the dimmed
// key, shows its lines over white; the frame is drawn one pixel smaller because QRect's right and
// bottom edges are inclusive, which keeps it inside the 14-pixel pixmap.
QPixmap Swatch(const QBrush& brush, const QColor& ground = Qt::white) {
  QPixmap swatch(kSwatch, kSwatch);
  swatch.fill(ground);
  QPainter painter(&swatch);
  painter.fillRect(swatch.rect(), brush);
  painter.setPen(Qt::darkGray);
  painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  return swatch;
}

// A swatch and its words, for the key below the legend.
QWidget* KeyRow(const QPixmap& swatch, const QString& words) {
  // Zero margins let key rows stack tightly; the words take stretch 1, so the swatch keeps its own
  // size.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* picture = new QLabel;
  picture->setPixmap(swatch);
  layout->addWidget(picture);
  layout->addWidget(new QLabel(words), 1);
  return row;
}

}  // namespace

TWeekPlanForm::TWeekPlanForm(const SiteStore& store, std::filesystem::path programFolder, EditSchedule editSchedule,
                             QWidget* parent)
    : QDialog(parent), store_(store), programFolder_(std::move(programFolder)), editSchedule_(std::move(editSchedule)) {
  setWindowTitle("Week Plan");
  PlanGrid = new WeekPlanGrid(this);
  Legend = new QListWidget(this);
  Legend->setSelectionMode(QAbstractItemView::SingleSelection);
  Legend->setToolTip("Choose a message to see its cells; double-click it to edit its schedule.");
  BlankSummary = new QLabel(this);
  BlankSummary->setWordWrap(true);
  CellLabel = new QLabel(this);
  // Plain text, so file names in the cell text are shown as they are and never read as rich text.
  CellLabel->setTextFormat(Qt::PlainText);
  PreviewCaption = new QLabel(this);
  PreviewCaption->setTextFormat(Qt::PlainText);
  PreviewPicture = new QLabel(this);
  PreviewPicture->setAlignment(Qt::AlignCenter);
  PreviewPicture->setMinimumHeight(60);
  PreviousButton = new QPushButton("<", this);
  PreviousButton->setToolTip("The due message before, in play order");
  NextButton = new QPushButton(">", this);
  NextButton->setToolTip("The next due message, in play order");
  CloseButton = new QPushButton("&Close", this);

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel("Messages, in play order:", this));
  side->addWidget(Legend, 1);
  side->addWidget(KeyRow(Swatch(BlankColour()), "blank: nothing due, the sign is dark"));
  side->addWidget(KeyRow(Swatch(QBrush(Qt::black, Qt::BDiagPattern)), "dimmed"));
  side->addWidget(BlankSummary);
  auto* top = new QHBoxLayout;
  top->addWidget(PlanGrid, 3);
  top->addLayout(side, 1);

  auto* steps = new QHBoxLayout;
  steps->addWidget(PreviousButton);
  steps->addWidget(PreviewPicture, 1);
  steps->addWidget(NextButton);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(CloseButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(CellLabel);
  layout->addWidget(PreviewCaption);
  layout->addLayout(steps);
  layout->addLayout(bottom);

  // The grid reports cells by index; hover and click go to separate handlers.
  connect(PlanGrid, &WeekPlanGrid::CellHovered, this, [this](int cell) { GridHover(cell); });
  connect(PlanGrid, &WeekPlanGrid::CellClicked, this, [this](int cell) { GridClick(cell); });
  connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousDueClick(); });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextDueClick(); });
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(Legend, &QListWidget::itemSelectionChanged, this, [this] { LegendSelect(); });
  connect(Legend, &QListWidget::itemDoubleClicked, this, [this] { LegendDoubleClick(); });
}

TWeekPlanForm::~TWeekPlanForm() = default;

void TWeekPlanForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The grid's four pixels a ten-minute row as far as the screen allows; a dialog starts smaller by itself.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(sizeHint().boundedTo(screen->availableSize()));
}

// Previews are rebuilt before anything is shown, and chosenCell_ is reset before Replan so that
// Replan does not click a cell of the previously shown site again.
void TWeekPlanForm::Fill(int site) {
  site_ = site;
  // Message files change while the window is closed: they are read again for every opening.
  previews_ = std::make_unique<MessagePreviews>(programFolder_, SignSettingsOf(programFolder_));
  setWindowTitle("Week Plan: " + QStringOf(StoreTextToUtf8(store_.SiteName(site), store_.Language())));
  chosenCell_ = -1;
  chosenDue_.clear();
  Replan();
  // FillLegend restored the old current row under a signal blocker, so the selection, the current
  // row and the grid's highlight are all dropped here explicitly.
  Legend->clearSelection();
  Legend->setCurrentRow(-1);
  PlanGrid->SetHighlight(-1);
  CellLabel->setText("Point at a cell to see what plays; click it to see the sign.");
  // With no chosen cell, ShowDue clears the caption and the picture and disables both step
  // buttons.
  ShowDue();
}

void TWeekPlanForm::Replan() {
  // emplace rebuilds the plan inside the same optional, so the grid's pointer still points at the
  // current plan; SetPlan is still called to repaint.
  plan_.emplace(SiteWeekPlan(store_, site_));
  PlanGrid->SetPlan(&*plan_);
  FillLegend();
  ShowBlankSummary();
  // Clicking the chosen cell again refreshes its due list against the new plan and keeps the shown
  // message when its index still fits.
  if (chosenCell_ >= 0) GridClick(chosenCell_);
}

void TWeekPlanForm::FillLegend() {
  // Rows are added in record order, so a row number is a record's play position, which
  // LegendSelect passes to the grid as the highlight.
  const int current = Legend->currentRow();
  // Blocks itemSelectionChanged while the list is cleared and refilled, so LegendSelect does not
  // reset the grid's highlight midway.
  const QSignalBlocker quiet(Legend);
  Legend->clear();
  for (int record = 0; record < store_.MessageCount(site_); ++record) {
    bool due = false;
    // The scan stops at the first cell where the record is due; a record due in no cell of the
    // week is marked "(never due)".
    for (int cell = 0; cell < kCellsPerWeek && !due; ++cell) due = plan_->Due(cell, record);
    const std::string name = StoreTextToUtf8(store_.FileName(site_, record), store_.Language());
    auto* item = new QListWidgetItem(QIcon(Swatch(MessageColour(record))),
                                     QStringOf(name + (due ? "" : "  (never due)")), Legend);
    item->setToolTip(QStringOf(ScheduleDescription(store_.Message(site_, record))));
  }
  // The old row is restored only if it still exists.
  if (current >= 0 && current < Legend->count()) Legend->setCurrentRow(current);
}

void TWeekPlanForm::ShowBlankSummary() {
  const std::vector<PlanSpan> blank = BlankSpans(*plan_);
  if (blank.empty()) {
    BlankSummary->setText("Never blank: something is due in every cell of the week.");
    return;
  }
  std::string text = "Blank:";
  for (std::size_t index = 0; index < blank.size() && index < kBlankSpansNamed; ++index) {
    text += "\n" + SpanText(blank[index]);
  }
  // For example, six blank spans: the first four are listed, then "and 2 more".
  if (blank.size() > kBlankSpansNamed) text += "\nand " + std::to_string(blank.size() - kBlankSpansNamed) + " more";
  BlankSummary->setText(QStringOf(text));
}

std::string TWeekPlanForm::CellText(int cell) const {
  return SpanText({cell, cell + 1}) + "  " + SitePlayText(store_, site_, plan_->DueAt(cell), plan_->DimLevelAt(cell));
}

void TWeekPlanForm::GridHover(int cell) {
  // A cell of -1 means the mouse left the cells, so the label and the tooltip are cleared.
  const QString text = cell >= 0 ? QStringOf(CellText(cell)) : QString();
  CellLabel->setText(text);
  PlanGrid->setToolTip(text);
}

void TWeekPlanForm::GridClick(int cell) {
  // A second click on the same cell keeps the message shown, and a new cell starts at its first
  // due message; when a re-click after Replan finds fewer messages, the index falls back to 0,
  // e.g. index 2 with now only two due becomes 0.
  const std::size_t shown = cell == chosenCell_ ? dueIndex_ : 0;
  chosenCell_ = cell;
  chosenDue_ = plan_->DueAt(cell);
  dueIndex_ = shown < chosenDue_.size() ? shown : 0;
  PlanGrid->SetChosenCell(cell);
  ShowDue();
}

void TWeekPlanForm::PreviousDueClick() {
  if (chosenDue_.empty()) return;
  // Adding size - 1 instead of subtracting 1 avoids unsigned wrap below zero: index 0 of 3 gives
  // (0 + 2) % 3 = 2.
  dueIndex_ = (dueIndex_ + chosenDue_.size() - 1) % chosenDue_.size();
  ShowDue();
}

void TWeekPlanForm::NextDueClick() {
  if (chosenDue_.empty()) return;
  // Wraps forward: index 2 of 3 gives 0.
  dueIndex_ = (dueIndex_ + 1) % chosenDue_.size();
  ShowDue();
}

void TWeekPlanForm::ShowDue() {
  // Stepping only makes sense with more than one due message.
  PreviousButton->setEnabled(chosenDue_.size() > 1);
  NextButton->setEnabled(chosenDue_.size() > 1);
  // Cleared first so that every early return below leaves no stale dots.
  PreviewPicture->clear();
  if (chosenCell_ < 0) {
    PreviewCaption->clear();
    return;
  }
  const std::string when = SpanText({chosenCell_, chosenCell_ + 1});
  if (chosenDue_.empty()) {
    PreviewCaption->setText(QStringOf(when + "  blank: nothing is due, the sign shows nothing."));
    return;
  }
  // GridClick and the step handlers keep dueIndex_ below chosenDue_.size(), and chosenDue_ is not
  // empty here.
  const int record = chosenDue_[dueIndex_];
  const std::string name = StoreTextToUtf8(store_.FileName(site_, record), store_.Language());
  const std::optional<int> dim = plan_->DimLevelAt(chosenCell_);
  // For example, "… 2 of 3: news.msg  dim 3"; the dim part appears only when the cell has a dim
  // level.
  PreviewCaption->setText(QStringOf(when + "  " + std::to_string(dueIndex_ + 1) + " of " +
                                    std::to_string(chosenDue_.size()) + ": " + name +
                                    (dim ? "  dim " + std::to_string(*dim) : "")));
  const MessagePreviews::Preview& preview = previews_->Of(name);
  // A preview that failed shows its reason as text in place of the dots.
  if (!preview) {
    PreviewPicture->setText(QStringOf(name + ": " + preview.Reason()));
    return;
  }
  const Settings& sign = previews_->SignSettings();
  PreviewPicture->setPixmap(
      QPixmap::fromImage(PaintSignPanel(**preview, sign.SignHeight, sign.SignWidth, kPanelMargin)));
}

void TWeekPlanForm::LegendSelect() {
  const QList<QListWidgetItem*> selected = Legend->selectedItems();
  // Single selection leaves at most one selected item; with none, every cell is drawn unfaded.
  PlanGrid->SetHighlight(selected.isEmpty() ? -1 : Legend->row(selected.front()));
}

void TWeekPlanForm::LegendDoubleClick() {
  const int record = Legend->currentRow();
  // Does nothing without a current row or without an editor.
  if (record < 0 || !editSchedule_) return;
  editSchedule_(record);
  Replan();
  // FillLegend restored the row under a signal blocker, so LegendSelect is called directly to
  // apply the highlight to the new plan.
  Legend->setCurrentRow(record);
  LegendSelect();
}
