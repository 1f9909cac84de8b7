// The History window over history.db.
#include "scheduler/forms/t_history_form.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "history/history_text.h"
#include "history/site_state.h"
#include "scheduler/forms/site_state_look.h"
#include "ui/qt_text.h"

namespace {

// At most this many runs are read into the run list.
constexpr int kRunsShown = 200;
constexpr int kHistoryWidth = 960;
constexpr int kHistoryHeight = 640;

// A flat, single-selection list whose last column takes the spare width.
QTreeWidget* List(QWidget* parent, const QStringList& headings) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHeaderLabels(headings);
  list->header()->setStretchLastSection(true);
  return list;
}

}  // namespace

THistoryForm::THistoryForm(std::filesystem::path folder, QWidget* parent)
    : FormDialog(parent), folder_(std::move(folder)) {
  setWindowTitle("History");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setModal(true);
  resize(kHistoryWidth, kHistoryHeight);
  RunList = List(this, {"Started", "Ended", "Program", "How", "For", "Result"});
  SiteList = List(this, {"Site", "What became of it"});
  MonitorLines = new QPlainTextEdit(this);
  MonitorLines->setReadOnly(true);
  MonitorLines->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  HistoryNote = new QLabel(this);
  HistoryNote->setWordWrap(true);
  CloseButton = new QPushButton("&Close", this);
  auto* lower = new QSplitter(Qt::Horizontal);
  lower->addWidget(SiteList);
  lower->addWidget(MonitorLines);
  // The sites' outcomes are long lines; a monitor line is at most some 45 characters.
  lower->setSizes({kHistoryWidth * 3 / 5, kHistoryWidth * 2 / 5});
  auto* both = new QSplitter(Qt::Vertical);
  both->addWidget(RunList);
  both->addWidget(lower);
  // A stretch of 2 to 3 gives the site list and lines the larger share when the window is resized.
  both->setStretchFactor(0, 2);
  both->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(HistoryNote);
  layout->addWidget(both, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  connect(RunList, &QTreeWidget::currentItemChanged, this, &THistoryForm::RunListChange);
  connect(SiteList, &QTreeWidget::currentItemChanged, this, &THistoryForm::SiteListChange);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Everything is cleared first, so a showing never mixes with the one before. The database is
// opened only when the history file exists; otherwise no runs are read.
void THistoryForm::FormShow() {
  RunList->clear();
  SiteList->clear();
  MonitorLines->clear();
  runs_.clear();
  std::string note;
  // The error_code overload of exists reports an error instead of throwing, so an unreadable
  // folder counts as no history.
  std::error_code missing;
  if (std::filesystem::exists(folder_ / kHistoryFileName, missing)) {
    OpenedHistory opened = HistoryDatabase::Open(folder_);
    // The opening notice shows even when the database opened; a failed read of the runs replaces
    // it with the reason.
    note = opened.notice;
    if (opened.database) {
      auto runs = opened.database->Runs(std::nullopt, kRunsShown);
      if (runs) {
        runs_ = std::move(*runs);
      } else {
        note = "The transmission history cannot be read: " + runs.Reason();
      }
    }
  }
  // The fallback text appears only when no other note is set and no run was read.
  if (note.empty() && runs_.empty()) note = "No transmission has been recorded yet.";
  HistoryNote->setText(QStringOf(note));
  HistoryNote->setVisible(!note.empty());
  for (const RunRow& run : runs_) {
    const std::string how = run.start.parallel ? "parallel" : "sequential";
    const std::string target = (run.start.group ? "group " : "site ") + run.start.target;
    auto* item = new QTreeWidgetItem(
        RunList, {QStringOf(HistoryTime(run.start.started)), QStringOf(RunEndText(run)), QStringOf(run.start.program),
                  QStringOf(how), QStringOf(target), QStringOf(RunResultText(run))});
    // A run with no sites gets the never-sent icon. One where every site took everything, as 4 of
    // 4, gets up-to-date. Any other count, as 3 of 4, gets failed.
    const bool all = run.sites > 0 && run.tookEverything == run.sites;
    item->setIcon(0, StateIcon(run.sites == 0 ? SiteStateKind::NeverSent
                               : all          ? SiteStateKind::UpToDate
                                              : SiteStateKind::Failed));
    item->setToolTip(5, QStringOf(run.summary));
  }
  // The last column stretches, so only the columns before it are sized to their contents.
  for (int column = 0; column < RunList->columnCount() - 1; ++column) RunList->resizeColumnToContents(column);
  // Choosing the first row emits currentItemChanged, which fills the site list through
  // RunListChange.
  if (RunList->topLevelItemCount() > 0) RunList->setCurrentItem(RunList->topLevelItem(0));
}

// A row's position matches its index in runs_ because rows were added in runs_ order. A cleared
// list gives -1, and the lines are emptied.
void THistoryForm::RunListChange() {
  SiteList->clear();
  sites_.clear();
  const int index = RunList->indexOfTopLevelItem(RunList->currentItem());
  if (index < 0 || index >= static_cast<int>(runs_.size())) {
    MonitorLines->clear();
    return;
  }
  // The database is opened afresh for each change of run. If it cannot be opened or read, the site
  // list stays empty.
  OpenedHistory opened = HistoryDatabase::Open(folder_);
  if (opened.database) {
    auto sites = opened.database->SitesOfRun(runs_[static_cast<std::size_t>(index)].id);
    if (sites) sites_ = std::move(*sites);
  }
  // These pointers into sites_ hold only until the next run change refills sites_.
  std::vector<const SiteRunRow*> all;
  for (const SiteRunRow& row : sites_) {
    auto* item = new QTreeWidgetItem(SiteList, {QStringOf(row.report.site), QStringOf(SiteOutcomeLine(row.report))});
    item->setIcon(0, ResultIcon(row.report.result));
    item->setToolTip(1, item->text(1));
    all.push_back(&row);
  }
  SiteList->resizeColumnToContents(0);
  // Before any site is chosen, the lines of all the run's sites show one after another.
  ShowLines(all);
}

void THistoryForm::SiteListChange() {
  const int index = SiteList->indexOfTopLevelItem(SiteList->currentItem());
  // An index outside sites_, as while the list is being cleared, leaves the shown lines as they
  // are.
  if (index < 0 || index >= static_cast<int>(sites_.size())) return;
  ShowLines({&sites_[static_cast<std::size_t>(index)]});
}

void THistoryForm::ShowLines(const std::vector<const SiteRunRow*>& sites) {
  QString text;
  for (const SiteRunRow* row : sites) {
    // Each line gets its own newline, so one report's lines follow straight on from the previous
    // report's.
    for (const std::string& line : row->report.lines) text += QStringOf(line) + '\n';
  }
  MonitorLines->setPlainText(text);
}
