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
#include "ui/command_builder.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"

namespace {

// The main window's title.
constexpr const char* kCaption = "Panel Scheduler v2.34";
// The first size; the window can be resized and maximised, and remembers its size.
constexpr int kMainWidth = 800;
constexpr int kMainHeight = 560;
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 320;
// At most this many start-up problems are listed; the rest are only counted.
constexpr std::size_t kProblemsShown = 20;

struct PanelCaptions {
  const char* sites;
  const char* messages;
  const char* schedules;
};
// The rows are indexed by the store's language, 0 to 2, in ApplyLanguage. The trailing spaces are
// part of each caption.
constexpr std::array<PanelCaptions, 3> kPanelCaptions{{
    {"Site / Group                       ", "Message File Name               ", "Day            Start- Stop time "},
    {"站点/组                             ", "信息文件名                          ",
     "  星期            起始时    终止时  "},
    {"站點/組                             ", "信息文件名                          ",
     "  星期            起始時    終止時  "},
}};

// With fixedPitch the tree gets a monospaced font, so text laid out in columns in the message and
// schedule trees lines up.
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

// The store and the fingerprint cache are owned here and made before FormCreate runs, because the
// dialogs it creates take references to them.
TMainForm::TMainForm(SchedulerHost host)
    : host_(std::move(host)),
      store_(std::make_unique<SiteStore>()),
      fingerprints_(std::make_unique<FingerprintCache>()) {
  FormCreate();
}

TMainForm::~TMainForm() = default;

// The order matters. BuildToolbar must come before SetChanged, which uses SaveButton, and before
// ApplyLanguage, which retexts toolButtons_. BuildTrees must come before ApplyLanguage, which sets
// the column captions.
void TMainForm::FormCreate() {
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  resize(kMainWidth, kMainHeight);
  BuildTrees();
  BuildToolbar();
  StatusBar = statusBar();
  StatusBar->addWidget(new QLabel("Ready", StatusBar));
  // However long the state's reason, it takes the room the status bar has and never widens the window.
  SiteStateLine = new QLabel(StatusBar);
  SiteStateLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  SiteStateLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  StatusBar->addPermanentWidget(SiteStateLine, 1);
  SiteGroupPopupMenu = new QMenu(this);
  MessagePopupMenu = new QMenu(this);
  const auto run = [this](SchedulerCommandKey key) { RunCommand(key); };
  // The popup menus are always built from set 1, whatever the language.
  BuildPopupMenu(*SiteGroupPopupMenu, MenuItemsOf(SchedulerCommands(), SiteGroupPopup(), 1, *this, run));
  BuildPopupMenu(*MessagePopupMenu, MenuItemsOf(SchedulerCommands(), MessagePopup(), 1, *this, run));
  CreateDialogs();
  ApplyLanguage();
  SetChanged(false);
}

void TMainForm::BuildTrees() {
  SiteTree = Tree(this, false);
  GroupTree = Tree(this, false);
  MessageTree = Tree(this, true);
  ScheduleTree = Tree(this, true);
  // Only the schedule tree can be edited in place, by clicking a chosen item or with the edit key.
  ScheduleTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  SiteColumnCaption = Panel(this);
  MessageColumnCaption = Panel(this);
  ScheduleColumnCaption = Panel(this);
  // Each column is its caption above its trees; the splitters let the user widen what names need.
  SiteGroupSplitter = new QSplitter(Qt::Vertical);
  SiteGroupSplitter->addWidget(SiteTree);
  SiteGroupSplitter->addWidget(GroupTree);
  SiteGroupSplitter->setStretchFactor(0, 3);
  SiteGroupSplitter->setStretchFactor(1, 2);
  // Each column widget is made without a parent; the splitter takes it over when it is added.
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
  ColumnSplitter->addWidget(column(SiteColumnCaption, SiteGroupSplitter));
  ColumnSplitter->addWidget(column(MessageColumnCaption, MessageTree));
  ColumnSplitter->addWidget(column(ScheduleColumnCaption, ScheduleTree));
  // No column can be dragged down to nothing.
  ColumnSplitter->setChildrenCollapsible(false);
  const std::array<int, 3> stretches{3, 3, 4};
  for (int index = 0; index < 3; ++index) ColumnSplitter->setStretchFactor(index, stretches[index]);
  ColumnSplitter->setContentsMargins(2, 2, 2, 2);
  setCentralWidget(ColumnSplitter);
  // Filtering each viewport, not the tree, lets this window's eventFilter see the mouse events on
  // the trees' items.
  for (QTreeWidget* tree : {SiteTree, GroupTree, MessageTree, ScheduleTree}) tree->viewport()->installEventFilter(this);
  connect(GroupTree, &QTreeWidget::currentItemChanged, this, [this] { GroupTreeChange(); });
  connect(SiteTree, &QTreeWidget::currentItemChanged, this, [this] { SiteTreeChange(); });
  LinkMessageColumns();
}

// The message and schedule trees scroll together and keep the same row chosen, row n of one
// pairing with row n of the other. Checking the current item before setting it stops the two
// connections from calling each other without end.
void TMainForm::LinkMessageColumns() {
  for (const auto& link : {std::pair{MessageTree, ScheduleTree}, std::pair{ScheduleTree, MessageTree}}) {
    QTreeWidget* from = link.first;
    QTreeWidget* to = link.second;
    connect(from->verticalScrollBar(), &QScrollBar::valueChanged, to->verticalScrollBar(), &QScrollBar::setValue);
    connect(from, &QTreeWidget::currentItemChanged, to, [from, to](QTreeWidgetItem* current) {
      QTreeWidgetItem* same = to->topLevelItem(from->indexOfTopLevelItem(current));
      if (to->currentItem() != same) to->setCurrentItem(same);
    });
  }
}

void TMainForm::BuildToolbar() {
  ToolBar = addToolBar("ToolBar1");
  ToolBar->setObjectName("ToolBar1");
  ToolBar->setMovable(false);
  ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  ToolBar->installEventFilter(this);
  const std::vector<BuiltToolButton> buttons =
      ToolButtonsOf(SchedulerCommands(), SchedulerToolbar(), 1, [this](SchedulerCommandKey key) { RunCommand(key); });
  // toolButtons_ is in SchedulerToolbar order, which ToolButtonOf relies on.
  toolButtons_ = BuildToolBar(*ToolBar, buttons, {}, Qt::ToolButtonTextUnderIcon);
  AddGroupButton = ToolButtonOf(SchedulerCommand::AddGroup);
  AddSiteButton = ToolButtonOf(SchedulerCommand::AddSite);
  DeleteButton = ToolButtonOf(SchedulerCommand::Delete);
  AddMessageButton = ToolButtonOf(SchedulerCommand::AddMessage);
  MoveUpButton = ToolButtonOf(SchedulerCommand::MoveUp);
  MoveDownButton = ToolButtonOf(SchedulerCommand::MoveDown);
  EditMessageButton = ToolButtonOf(SchedulerCommand::EditMessage);
  WeekPlanButton = ToolButtonOf(SchedulerCommand::WeekPlan);
  FleetViewButton = ToolButtonOf(SchedulerCommand::FleetView);
  TransmitButton = ToolButtonOf(SchedulerCommand::Transmit);
  ResendButton = ToolButtonOf(SchedulerCommand::Resend);
  HistoryButton = ToolButtonOf(SchedulerCommand::History);
  LedManagerButton = ToolButtonOf(SchedulerCommand::LedManager);
  SaveButton = ToolButtonOf(SchedulerCommand::SaveAndUnmark);
}

// Finds the command's position in SchedulerToolbar. It returns nullptr when the command has no
// entry there, or when fewer buttons were built than there are entries.
QToolButton* TMainForm::ToolButtonOf(SchedulerCommand command) const {
  const auto toolbar = SchedulerToolbar();
  for (std::size_t index = 0; index < toolbar.size() && index < toolButtons_.size(); ++index) {
    if (toolbar[index].key.id == command) return toolButtons_[index];
  }
  return nullptr;
}

void TMainForm::CreateDialogs() {
  SiteEditorForm = new TSiteEditorForm(*store_, host_.prompt, host_.folders.home, this);
  ScheduleForm = new TScheduleForm(*store_, host_.prompt, this);
  GroupEditorForm = new TGroupEditorForm(*store_, host_.prompt, this);
  MsgOver = new TMsgOver(pendingName_, *store_, this);
  // TTranForm gets callbacks for the chosen group, the chosen site, and choosing a row of the site
  // tree, rather than the trees themselves.
  TranForm = new TTranForm(*store_, host_.port, host_.portFactory, host_.prompt, host_.folders.home, *fingerprints_,
                           {[this] { return SelectedGroup(); }, [this] { return SelectedSite(); },
                            [this](int position) { SelectPosition(*SiteTree, position); }},
                           this);
  // The communication setup marks the sites as changed through its callback.
  CommuSetup = new TCommuSetup(
      *store_, host_.port, host_.prompt, host_.folders.home, [this] { SetChanged(true); }, this);
  CreatePlanViews();
  HistoryForm = new THistoryForm(host_.folders.home, this);
}

// FormShow runs only on the first showing, since it sets shown_.
void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_) FormShow();
}

// A settings file named by the host is used when given; otherwise a per-user INI file under the
// organisation and application names.
std::unique_ptr<QSettings> TMainForm::WindowSettings() const {
  if (!host_.windowSettings.empty()) {
    return std::make_unique<QSettings>(QStringOf(host_.windowSettings.string()), QSettings::IniFormat);
  }
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "PanelSigns", "PanelScheduler");
}

// The splitters are restored first. The result says whether the geometry was restored; with
// nothing stored, restoreGeometry fails, and FormShow takes that as a first start.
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
  // Centring moves by the difference of the centres. A 1920 by 1040 area has its centre at (960,
  // 520), and an 800 by 560 window has its rect centre at (399, 279), so the window goes to (561,
  // 241).
  if (!RestoreWindowSettings() && screen != nullptr) move(screen->availableGeometry().center() - rect().center());
  // These three stay off until something makes them usable.
  for (QToolButton* button : {MoveUpButton, MoveDownButton, EditMessageButton}) button->setEnabled(false);
  LoadFromDisk(0);
}

void TMainForm::LoadFromDisk(int group) {
  // A load that fails outright leaves a single problem naming the reason; validation problems are
  // added after it.
  Result<std::vector<std::string>> loaded = store_->LoadStore(host_.folders.home);
  std::vector<std::string> problems =
      loaded ? std::move(*loaded) : std::vector<std::string>{loaded.Reason() + "; the sites start empty."};
  // Add Message starts where the sites' files lie.
  std::error_code error;
  const std::filesystem::path messages = MessageFolder(host_.folders.home);
  // Without a message folder, Add Message starts in the home folder.
  openFolder_ = std::filesystem::is_directory(messages, error) ? messages : host_.folders.home;
  for (std::string& problem : store_->ValidateStore()) problems.push_back(std::move(problem));
  // The stored language shows also when the store has no site yet.
  ApplyLanguage();
  // The requested group is capped at the last one, so asking for 5 with 3 groups shows group 2.
  FillGroups(std::min(group, store_->GroupCount() - 1));
  ShowStartProblems(problems);
  if (const std::string note = store_->UnknownLanguageNote(); !note.empty()) host_.prompt.Inform(note);
}

void TMainForm::ShowStartProblems(const std::vector<std::string>& problems) {
  // announcedDamagedCopy_ remembers the copy named in this warning, so that SaveStoreFile does not
  // announce the same copy again.
  announcedDamagedCopy_.clear();
  if (problems.empty()) return;
  std::string text = std::string(kStoreFileName) + " is damaged:\n";
  // With 25 problems, 20 lines are listed, followed by "... and 5 more.".
  for (std::size_t index = 0; index < problems.size() && index < kProblemsShown; ++index) {
    text += problems[index] + "\n";
  }
  if (problems.size() > kProblemsShown) {
    text += "... and " + std::to_string(problems.size() - kProblemsShown) + " more.\n";
  }
  announcedDamagedCopy_ = store_->DamagedCopyName(host_.folders.home);
  // While the store has no copy name yet, the text names the store file with the damaged suffix.
  text += "The file as it is now is kept as " +
          (announcedDamagedCopy_.empty() ? std::string(kStoreFileName) + kDamagedSuffix
                                         : announcedDamagedCopy_.filename().string()) +
          " before the first save replaces it.";
  host_.prompt.Warn(text);
}

void TMainForm::ApplyLanguage() {
  const int language = store_->Language();
  menuSetNumber_ = SetOfLanguage(language);
  const auto run = [this](SchedulerCommandKey key) { RunCommand(key); };
  BuildMenuBar(*menuBar(), MenuItemsOf(SchedulerCommands(), MainMenu(), menuSetNumber_, *this, run));
  // Only with menu set 1 is the first menu hooked to FileMenuShow, which looks for its "&Delete"
  // item by that text.
  if (menuSetNumber_ == 1) {
    QMenu* file = menuBar()->actions().front()->menu();
    connect(file, &QMenu::aboutToShow, this, &TMainForm::FileMenuShow);
  }
  RetextToolBar(toolButtons_, ToolButtonsOf(SchedulerCommands(), SchedulerToolbar(), menuSetNumber_, run));
  // The language indexes kPanelCaptions directly.
  const PanelCaptions& captions = kPanelCaptions[static_cast<std::size_t>(language)];
  SiteColumnCaption->setText(QStringOf(captions.sites));
  MessageColumnCaption->setText(QStringOf(captions.messages));
  ScheduleColumnCaption->setText(QStringOf(captions.schedules));
}

// Delete is enabled only when the tree clicked last has a chosen item; any kind but sites or
// groups counts as the message tree.
void TMainForm::FileMenuShow() {
  if (menuSetNumber_ != 1) return;
  const QTreeWidget* tree = lastClicked_ == TreeKind::Sites    ? SiteTree
                            : lastClicked_ == TreeKind::Groups ? GroupTree
                                                               : MessageTree;
  for (QAction* action : menuBar()->actions().front()->menu()->actions()) {
    if (action->text() == "&Delete") action->setEnabled(tree->currentItem() != nullptr);
  }
}

// The site states are refreshed after every command, so the status line follows what the command
// did.
void TMainForm::RunCommand(SchedulerCommandKey key) {
  Dispatch(SchedulerCommands(), key, *this);
  RefreshSiteStates();
}

// The Save button's state always follows changed_.
void TMainForm::SetChanged(bool changed) {
  changed_ = changed;
  SaveButton->setEnabled(changed);
}

void TMainForm::ToolBarClick() { SetChanged(true); }

// An unchanged file gives Refuse, which is passed to SaveStore. Overwrite is returned only when
// the user chooses it. Reload and Cancel return no value, so nothing is saved.
std::optional<IfChangedOnDisk> TMainForm::AskAboutChangesOnDisk() {
  if (!store_->ChangedOnDisk(host_.folders.home)) return IfChangedOnDisk::Refuse;
  const std::vector<std::string> buttons{"Reload", "Overwrite", "Cancel"};
  // Choose returns the index of the chosen button, which picks its text out of buttons.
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
    // Reload clears the store and loads again, keeping the chosen group when there is one, and the
    // window then counts as unchanged.
    LoadFromDisk(std::max(SelectedGroup(), 0));
    SetChanged(false);
  }
  return std::nullopt;
}

bool TMainForm::SaveStoreFile() {
  const std::optional<IfChangedOnDisk> ifChanged = AskAboutChangesOnDisk();
  if (!ifChanged) return false;
  const std::filesystem::path& folder = host_.folders.home;
  // This notice shows only when no store file exists yet.
  if (!SiteStore::StoreFileExists(folder)) host_.prompt.Inform("System initial,Thank you for use our software!");
  const Status saved = store_->SaveStore(folder, *ifChanged);
  // A damaged copy kept during this save is announced only when it differs from the one named at
  // start-up.
  if (const auto kept = store_->TakeKeptDamagedCopy(); kept && *kept != announcedDamagedCopy_) {
    host_.prompt.Inform("The damaged " + std::string(kStoreFileName) + " was kept as " + kept->filename().string() +
                        ".");
  }
  // changed_ is not touched here, so on failure closing still asks about the changes.
  if (!saved) host_.prompt.Warn("The sites could not be saved: " + saved.Reason() + "\nThe changes are kept.");
  return saved.Ok();
}

// The menu's save leaves changed_ as it is, unlike the Save button.
void TMainForm::SaveMenuClick() { SaveStoreFile(); }

void TMainForm::SaveButtonClick() {
  if (SaveStoreFile()) SetChanged(false);
}

void TMainForm::LanguageItemClick(int language) {
  // A language the store does not take changes nothing.
  if (!store_->SetLanguage(language)) return;
  ApplyLanguage();
  // The names keep their bytes and read in the code page of the new language.
  FillGroups(std::max(SelectedGroup(), 0));
  // Unsaved, the new language is a change that exit must ask about.
  if (!SaveStoreFile()) SetChanged(true);
}

// Returns whether the window may close: at once when nothing changed, and after Yes only if the
// save succeeds.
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
  // Each time the window becomes active again after its first showing, the site states are
  // refreshed.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && shown_) RefreshSiteStates();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The window settings are saved only when closing goes ahead.
  if (FormClose()) {
    SaveWindowSettings();
    event->accept();
  } else {
    event->ignore();
  }
}

// A confirmed exit goes through close, so closeEvent still asks about unsaved changes.
void TMainForm::ExitAfter(const std::string& question) {
  if (host_.prompt.Confirm(question)) close();
}

void TMainForm::ExitEnglishClick() { ExitAfter("Do you sure to exit the program?"); }
// The Chinese sets' questions; closing then asks to save as every other way out does.
void TMainForm::ExitSimplifiedClick() { ExitAfter("  Do you sure to exit?  "); }
void TMainForm::ExitTraditionalClick() { ExitAfter("  Do you sure to exit? "); }
