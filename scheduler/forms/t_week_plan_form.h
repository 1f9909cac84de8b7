// The Week Plan of one site: what its sign plays in each ten-minute cell of the week by the tables its transmission
// sends. Hovering names what is due, a click shows the dots of each due message in turn, and a message of the legend
// has its cells highlighted and its schedule edited.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plan/week_plan.h"

class QLabel;
class QListWidget;
class QPushButton;
class MessagePreviews;
class SiteStore;
class WeekPlanGrid;

class TWeekPlanForm : public QDialog {
  Q_OBJECT

 public:
  // Opens the schedule form of a record of the site shown; the plan is made again when it returns.
  using EditSchedule = std::function<void(int record)>;

  TWeekPlanForm(const SiteStore& store, std::filesystem::path programFolder, EditSchedule editSchedule,
                QWidget* parent = nullptr);
  ~TWeekPlanForm() override;

  // Takes the site, plans its week and fills the legend; nothing is chosen or highlighted.
  void Fill(int site);
  int Site() const { return site_; }
  const WeekPlan& Plan() const { return *plan_; }
  // "Tue 23:10–23:20  promo.msg, news.msg  dim 3", or "… blank".
  std::string CellText(int cell) const;

  WeekPlanGrid* PlanGrid;
  QListWidget* Legend;          // the messages in play order, each in its colour
  QLabel* BlankSummary;         // the blank spans of the week, or that there are none
  QLabel* CellLabel;            // what the cell under the mouse plays
  QLabel* PreviewCaption;       // the chosen cell and the due message shown
  QLabel* PreviewPicture;       // its dots
  QPushButton* PreviousButton;  // the due message before, in play order
  QPushButton* NextButton;
  QPushButton* CloseButton;

  void GridHover(int cell);
  void GridClick(int cell);
  void PreviousDueClick();
  void NextDueClick();
  void LegendSelect();
  void LegendDoubleClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Replan();
  void FillLegend();
  void ShowBlankSummary();
  // The preview of the due message at dueIndex_ of the chosen cell.
  void ShowDue();

  const SiteStore& store_;
  std::filesystem::path programFolder_;
  EditSchedule editSchedule_;
  std::unique_ptr<MessagePreviews> previews_;
  int site_ = -1;
  std::optional<WeekPlan> plan_;
  int chosenCell_ = -1;
  std::vector<int> chosenDue_;
  std::size_t dueIndex_ = 0;
};
