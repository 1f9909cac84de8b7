// The History window: the transmissions recorded in history.db, newest first, and for the run chosen each
// site's outcome and its lines as the monitor showed them.
#pragma once

#include <filesystem>
#include <vector>

#include "history/history_database.h"
#include "ui/form_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

class THistoryForm : public FormDialog {
  Q_OBJECT

 public:
  THistoryForm(std::filesystem::path folder, QWidget* parent = nullptr);

  QTreeWidget* RunList;   // started, ended, program, how, for, result
  QTreeWidget* SiteList;  // the chosen run's sites and what became of each
  QPlainTextEdit* MonitorLines;
  QLabel* HistoryNote;  // a damaged history set aside, one that cannot be read, or none recorded yet
  QPushButton* CloseButton;

  // Reads the history afresh and chooses the newest run.
  void FormShow() override;
  // Shows the chosen run's sites and the lines of all of them.
  void RunListChange();
  // Shows the chosen site's lines alone.
  void SiteListChange();

 private:
  void ShowLines(const std::vector<const SiteRunRow*>& sites);

  std::filesystem::path folder_;
  std::vector<RunRow> runs_;
  std::vector<SiteRunRow> sites_;
};
