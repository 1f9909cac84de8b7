// Panel Scheduler's main window: construction, menus, toolbar, start-up, language, saving and ending.
#include "scheduler/forms/t_main_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "history/site_state.h"
#include "scheduler/forms/scheduler_toolbar.h"
#include "scheduler/forms/store_qt_text.h"
#include "scheduler/forms/t_commu_setup.h"
#include "scheduler/forms/t_group_editor_form.h"
#include "scheduler/forms/t_history_form.h"
#include "scheduler/forms/t_msg_over.h"
#include "scheduler/forms/t_schedule_form.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "scheduler/forms/t_tran_form.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/fingerprint_cache.h"
#include "ui/prompt.h"
#include "ui/qt_menu_builder.h"
#include "ui/qt_text.h"

namespace {

constexpr const char* kCaption = "Panel Scheduler v2.34";
// The first size; the window can be resized and maximised, and remembers its size.
constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 320;
constexpr std::size_t kProblemsShown = 20;

struct PanelCaptions {
  const char* sites;
  const char* messages;
  const char* schedules;
};
constexpr std::array<PanelCaptions, 3> kPanelCaptions{{
    {"Site / Group                       ", "Message File Name               ", "Day            Start- Stop time "},
    {"站点/组                             ", "信息文件名                          ",
     "  星期            起始时    终止时  "},
    {"站點/組                             ", "信息文件名                          ",
     "  星期            起始時    終止時  "},
}};

QTreeWidget* Tree(QWidget* parent, bool fixedPitch) {
  auto* tree = new QTreeWidget(parent);
  tree->setHeaderHidden(true);
  tree->setRootIsDecorated(false);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  if (fixedPitch) tree->setFont(QFont("DejaVu Sans Mono", 9));
  return tree;
}

QLabel* Panel(QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return panel;
}

}  // namespace

TMainForm::TMainForm(SchedulerHost host)
    : host_(std::move(host)),
      store_(std::make_unique<SiteStore>()),
      fingerprints_(std::make_unique<FingerprintCache>()) {
  FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::FormCreate() {
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kWidth, kHeight);
  BuildTrees();
  BuildToolbar();
  StatusBar1 = statusBar();
  StatusBar1->addWidget(new QLabel("Ready", StatusBar1));
  // However long the state's reason, it takes the room the status bar has and never widens the window.
  SiteStateLine = new QLabel(StatusBar1);
  SiteStateLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  SiteStateLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusBar1->addPermanentWidget(SiteStateLine, 1);
  PopupMenu1 = new QMenu(this);
  PopupMenu2 = new QMenu(this);
  const auto run = [this](const SchedulerMenuItem& item) { RunCommand(item); };
  BuildPopupMenu(*PopupMenu1, PopupMenu1Set(), run);
  BuildPopupMenu(*PopupMenu2, PopupMenu2Set(), run);
  CreateDialogs();
  ApplyLanguage();
  SetChanged(false);
}

void TMainForm::BuildTrees() {
  TreeView1 = Tree(this, false);
  TreeView2 = Tree(this, false);
  TreeView3 = Tree(this, true);
  TreeView4 = Tree(this, true);
  TreeView4->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  Panel1 = Panel(this);
  Panel2 = Panel(this);
  Panel3 = Panel(this);
  // Each column is its caption above its trees; the splitters let the user widen what names need.
  SiteGroupSplitter = new QSplitter(Qt::Vertical);
  SiteGroupSplitter->addWidget(TreeView1);
  SiteGroupSplitter->addWidget(TreeView2);
  SiteGroupSplitter->setStretchFactor(0, 3);
  SiteGroupSplitter->setStretchFactor(1, 2);
  const auto column = [](QLabel* caption, QWidget* body) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(body, 1);
    return widget;
  };
  ColumnSplitter = new QSplitter(Qt::Horizontal, this);
  ColumnSplitter->addWidget(column(Panel1, SiteGroupSplitter));
  ColumnSplitter->addWidget(column(Panel2, TreeView3));
  ColumnSplitter->addWidget(column(Panel3, TreeView4));
  ColumnSplitter->setChildrenCollapsible(false);
  const std::array<int, 3> stretches{3, 3, 4};
  for (int index = 0; index < 3; ++index) ColumnSplitter->setStretchFactor(index, stretches[index]);
  ColumnSplitter->setContentsMargins(2, 2, 2, 2);
  setCentralWidget(ColumnSplitter);
  for (QTreeWidget* tree : {TreeView1, TreeView2, TreeView3, TreeView4}) tree->viewport()->installEventFilter(this);
  connect(TreeView2, &QTreeWidget::currentItemChanged, this, [this] { TreeView2Change(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
  LinkMessageColumns();
}

void TMainForm::LinkMessageColumns() {
  for (auto [from, to] : {std::pair{TreeView3, TreeView4}, std::pair{TreeView4, TreeView3}}) {
    connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(), &QScrollBar::setValue);
    connect(from, &QTreeWidget::currentItemChanged, to, [from, to](QTreeWidgetItem* current) {
      QTreeWidgetItem* same = to->topLevelItem(from->indexOfTopLevelItem(current));
      if (to->currentItem() != same) to->setCurrentItem(same);
    });
  }
}

void TMainForm::BuildToolbar() {
  ToolBar1 = addToolBar("ToolBar1");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar1->installEventFilter(this);
  QToolButton** const named[] = {&ToolButton1,  &ToolButton2,   &ToolButton7,    &ToolButton4,     &TBMoveUp,
                                 &TBMoveDown,   &TBEditMsg,     &WeekPlanButton, &FleetViewButton, &ToolButton11,
                                 &ResendButton, &HistoryButton, &TBLedMan,       &SaveBtn};
  for (std::size_t index = 0; index < kSchedulerToolButtons.size(); ++index) {
    const SchedulerToolButton& button = kSchedulerToolButtons[index];
    auto* tool = new QToolButton(ToolBar1);
    tool->setObjectName(QStringOf(button.name));
    tool->setIcon(style()->standardIcon(button.picture));
    tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tool->setAutoRaise(true);
    const SchedulerCommand command = button.command;
    connect(tool, &QToolButton::clicked, this, [this, command] {
      if (command == SchedulerCommand::Save) {
        SaveBtnClick();
      } else {
        RunCommand({1, {}, command});
      }
    });
    ToolBar1->addWidget(tool);
    if (button.separatorAfter) ToolBar1->addSeparator();
    *named[index] = tool;
    toolButtons_.push_back(tool);
  }
}

void TMainForm::CreateDialogs() {
  SiteEditorForm = new TSiteEditorForm(*store_, host_.prompt, host_.folders.home, this);
  ScheduleForm = new TScheduleForm(*store_, host_.prompt, this);
  GroupEditorForm = new TGroupEditorForm(*store_, host_.prompt, this);
  MsgOver = new TMsgOver(pendingName_, *store_, this);
  TranForm = new TTranForm(*store_, host_.port, host_.portFactory, host_.prompt, host_.folders.home, *fingerprints_,
                           {[this] { return SelectedGroup(); }, [this] { return SelectedSite(); },
                            [this](int position) { SelectPosition(*TreeView1, position); }},
                           this);
  CommuSetup = new TCommuSetup(
      *store_, host_.port, host_.prompt, host_.folders.home, [this] { SetChanged(true); }, this);
  CreatePlanViews();
  HistoryForm = new THistoryForm(host_.folders.home, this);
}

void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) FormShow();
}

std::unique_ptr<QSettings> TMainForm::WindowSettings() const {
  if (!host_.windowSettings.empty()) {
    return std::make_unique<QSettings>(QStringOf(host_.windowSettings.string()), QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "PanelSigns", "PanelScheduler");
}

bool TMainForm::RestoreWindowSettings() {
  const std::unique_ptr<QSettings> settings = WindowSettings();
  ColumnSplitter->restoreState(settings->value("window/columns").toByteArray());
  SiteGroupSplitter->restoreState(settings->value("window/sitesAndGroups").toByteArray());
  return restoreGeometry(settings->value("window/geometry").toByteArray());
}

void TMainForm::SaveWindowSettings() const {
  const std::unique_ptr<QSettings> settings = WindowSettings();
  settings->setValue("window/geometry", saveGeometry());
  settings->setValue("window/columns", ColumnSplitter->saveState());
  settings->setValue("window/sitesAndGroups", SiteGroupSplitter->saveState());
}

void TMainForm::FormShow() {
  shown_ = true;
  // The size and place the user left it at; centred at a first start.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!RestoreWindowSettings() && screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  for (QToolButton* button : {TBMoveUp, TBMoveDown, TBEditMsg}) button->setEnabled(false);
  LoadFromDisk(0);
}

void TMainForm::LoadFromDisk(int group) {
  Result<std::vector<std::string>> loaded = store_->LoadStore(host_.folders.home);
  std::vector<std::string> problems =
      loaded ? std::move(*loaded) : std::vector<std::string>{loaded.Reason() + "; the sites start empty."};
  // Add Message starts where the sites' files lie.
  std::error_code error;
  const std::filesystem::path messages = MessageFolder(host_.folders.home);
  openFolder_ = std::filesystem::is_directory(messages, error) ? messages : host_.folders.home;
  for (std::string& problem : store_->ValidateStore()) problems.push_back(std::move(problem));
  // The stored language shows also when the store has no site yet.
  ApplyLanguage();
  FillGroups(std::min(group, store_->GroupCount() - 1));
  ShowStartProblems(problems);
  if (const std::string note = store_->UnknownLanguageNote(); !note.empty()) host_.prompt.Inform(note);
}

void TMainForm::ShowStartProblems(const std::vector<std::string>& problems) {
  announcedDamagedCopy_.clear();
  if (problems.empty()) return;
  std::string text = std::string(kStoreFileName) + " is damaged:\n";
  for (std::size_t index = 0; index < problems.size() && index < kProblemsShown; ++index) {
    text += problems[index] + "\n";
  }
  if (problems.size() > kProblemsShown) {
    text += "... and " + std::to_string(problems.size() - kProblemsShown) + " more.\n";
  }
  announcedDamagedCopy_ = store_->DamagedCopyName(host_.folders.home);
  text += "The file as it is now is kept as " +
          (announcedDamagedCopy_.empty() ? std::string(kStoreFileName) + kDamagedSuffix
                                         : announcedDamagedCopy_.filename().string()) +
          " before the first save replaces it.";
  host_.prompt.Warn(text);
}

void TMainForm::ApplyLanguage() {
  const int language = store_->Language();
  menuSetNumber_ = language + 1;
  BuildMenuBar(*menuBar(), MainMenuSet(language), [this](const SchedulerMenuItem& item) { RunCommand(item); });
  if (menuSetNumber_ == 1) {
    QMenu* file = menuBar()->actions().front()->menu();
    connect(file, &QMenu::aboutToShow, this, &TMainForm::FILE1Click);
  }
  for (std::size_t index = 0; index < toolButtons_.size(); ++index) {
    const ToolButtonTexts& texts = kSchedulerToolButtons[index].texts[static_cast<std::size_t>(language)];
    toolButtons_[index]->setText(QStringOf(texts.label));
    toolButtons_[index]->setToolTip(QStringOf(texts.hint));
    toolButtons_[index]->setStatusTip(QStringOf(texts.hint));
  }
  const PanelCaptions& captions = kPanelCaptions[static_cast<std::size_t>(language)];
  Panel1->setText(QStringOf(captions.sites));
  Panel2->setText(QStringOf(captions.messages));
  Panel3->setText(QStringOf(captions.schedules));
}

void TMainForm::FILE1Click() {
  if (menuSetNumber_ != 1) return;
  const QTreeWidget* tree = lastClicked_ == TreeKind::Sites    ? TreeView1
                            : lastClicked_ == TreeKind::Groups ? TreeView2
                                                               : TreeView3;
  for (QAction* action : menuBar()->actions().front()->menu()->actions()) {
    if (action->text() == "&Delete") action->setEnabled(tree->currentItem() != nullptr);
  }
}

void TMainForm::RunCommand(const SchedulerMenuItem& item) {
  switch (item.command) {
    case SchedulerCommand::Save:
      Save1Click();
      break;
    case SchedulerCommand::Exit:
      if (item.argument == 1) {
        X1Click();
      } else if (item.argument == 2) {
        X2Click();
      } else {
        Exit1Click();
      }
      break;
    case SchedulerCommand::Delete:
      Delete1Click();
      break;
    case SchedulerCommand::AddGroup:
      AddGroup1Click();
      break;
    case SchedulerCommand::AddSite:
      AddSite1Click();
      break;
    case SchedulerCommand::Add:
      Insert1Click();
      break;
    case SchedulerCommand::GroupEditor:
      GroupEditor1Click();
      break;
    case SchedulerCommand::SiteEditor:
      SiteEditor1Click();
      break;
    case SchedulerCommand::AddMessage:
      Add1Click();
      break;
    case SchedulerCommand::DeleteMessage:
      DeleteMessage1Click();
      break;
    case SchedulerCommand::MoveUp:
      TBMoveUpClick();
      break;
    case SchedulerCommand::MoveDown:
      TBMoveDownClick();
      break;
    case SchedulerCommand::Schedule:
      Schedule1Click();
      break;
    case SchedulerCommand::EditMessage:
      Edit2Click();
      break;
    case SchedulerCommand::SetLanguage:
      LanguageItemClick(item.argument);
      break;
    case SchedulerCommand::Transmit:
      Transmit1Click();
      break;
    case SchedulerCommand::Resend:
      ResendClick();
      break;
    case SchedulerCommand::History:
      HistoryClick();
      break;
    case SchedulerCommand::LedManager:
    case SchedulerCommand::CommunicationSetup:
      LedManager1Click();
      break;
    case SchedulerCommand::WeekPlan:
      WeekPlanClick();
      break;
    case SchedulerCommand::FleetView:
      FleetViewClick();
      break;
    // About shows nothing in this version.
    case SchedulerCommand::About:
    case SchedulerCommand::None:
      break;
  }
  // Whatever the command changed (a site, a schedule, a message, a transmission) shows in the states.
  RefreshSiteStates();
}

void TMainForm::SetChanged(bool changed) {
  changed_ = changed;
  SaveBtn->setEnabled(changed);
}

void TMainForm::ToolBar1Click() { SetChanged(true); }

std::optional<IfChangedOnDisk> TMainForm::AskAboutChangesOnDisk() {
  if (!store_->ChangedOnDisk(host_.folders.home)) return IfChangedOnDisk::Refuse;
  const std::vector<std::string> buttons{"Reload", "Overwrite", "Cancel"};
  const std::string& chosen = buttons[host_.prompt.Choose(
      std::string(kStoreFileName) + " changed",
      std::string(kStoreFileName) + " was changed by another program (or another Panel Scheduler) since it was " +
          "read here.\n\nReload: read it again and show what it holds now; the changes made here since the last " +
          "save are lost.\nOverwrite: save the sites shown here over it; the other program's changes are lost.\n" +
          "Cancel: save nothing now.",
      buttons)];
  if (chosen == "Overwrite") return IfChangedOnDisk::Overwrite;
  if (chosen == "Reload") {
    store_->Clear();
    LoadFromDisk(std::max(SelectedGroup(), 0));
    SetChanged(false);
  }
  return std::nullopt;
}

bool TMainForm::SaveStoreFile() {
  const std::optional<IfChangedOnDisk> ifChanged = AskAboutChangesOnDisk();
  if (!ifChanged) return false;
  const std::filesystem::path& folder = host_.folders.home;
  if (!SiteStore::StoreFileExists(folder)) host_.prompt.Inform("System initial,Thank you for use our software!");
  const Status saved = store_->SaveStore(folder, *ifChanged);
  if (const auto kept = store_->TakeKeptDamagedCopy(); kept && *kept != announcedDamagedCopy_) {
    host_.prompt.Inform("The damaged " + std::string(kStoreFileName) + " was kept as " + kept->filename().string() +
                        ".");
  }
  if (!saved) host_.prompt.Warn("The sites could not be saved: " + saved.Reason() + "\nThe changes are kept.");
  return saved.Ok();
}

void TMainForm::Save1Click() { SaveStoreFile(); }

void TMainForm::SaveBtnClick() {
  if (SaveStoreFile()) SetChanged(false);
}

void TMainForm::LanguageItemClick(int language) {
  if (!store_->SetLanguage(language)) return;
  ApplyLanguage();
  // The names keep their bytes and read in the code page of the new language.
  FillGroups(std::max(SelectedGroup(), 0));
  // Unsaved, the new language is a change that exit must ask about.
  if (!SaveStoreFile()) SetChanged(true);
}

bool TMainForm::FormClose() {
  if (!changed_) return true;
  switch (host_.prompt.Message("Confirm", "Save change ?", PromptButtons::YesNoCancel, PromptIcon::Question)) {
    case PromptAnswer::Yes:
      return SaveStoreFile();
    case PromptAnswer::No:
      return true;
    default:
      return false;  // Cancel (or closing the box): stay, with the changes
  }
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && shown_) RefreshSiteStates();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (FormClose()) {
    SaveWindowSettings();
    event->accept();
  } else {
    event->ignore();
  }
}

void TMainForm::ExitAfter(const std::string& question) {
  if (host_.prompt.Confirm(question)) close();
}

void TMainForm::Exit1Click() { ExitAfter("Do you sure to exit the program?"); }
// The Chinese sets' questions; closing then asks to save as every other way out does.
void TMainForm::X1Click() { ExitAfter("  Do you sure to exit?  "); }
void TMainForm::X2Click() { ExitAfter("  Do you sure to exit? "); }
