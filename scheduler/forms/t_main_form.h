// Panel Scheduler's main window: the site store in four linked trees, its commands, menus, toolbar and start-up.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"
#include "scheduler/forms/scheduler_commands.h"
#include "scheduler/forms/scheduler_host.h"

class QLabel;
class QMenu;
class QSettings;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct MessageRecord;
class SiteStore;
enum class IfChangedOnDisk;
class FingerprintCache;
class THistoryForm;
class TGroupEditorForm;
struct SiteState;
class TMsgOver;
class TCommuSetup;
class TTranForm;
class TScheduleForm;
class TSiteEditorForm;
class TWeekPlanForm;
class TFleetViewForm;

// Which list a command acts on: the add target (sites or groups) and the last clicked tree.
enum class TreeKind { Sites = 0, Groups = 1, Messages = 2 };

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(SchedulerHost host);
  ~TMainForm() override;

  // Window events.
  void FormCreate();
  void FormShow();
  // The save question of closing; false keeps the window open (Cancel, or a save that failed or was
  // cancelled).
  bool FormClose();

  // The trees.
  void GroupTreeChange();    // was TreeView2Change
  void SiteTreeChange();     // was TreeView1Change
  void SiteTreeClick();      // was TreeView1Click
  void GroupTreeClick();     // was TreeView2Click
  void MessageTreeClick();   // was TreeView3Click
  void ScheduleTreeClick();  // was TreeView4Click
  // A right-button press on the site tree (Sites) or the group tree (Groups).
  void SiteOrGroupTreeRightPress(TreeKind tree, const QPoint& globalPosition);  // was TreeView2MouseDown
  void MessageTreeRightPress(const QPoint& globalPosition);                     // was TreeView3MouseDown
  void SiteTreeDoubleClick();                                                   // was TreeView1DblClick
  void GroupTreeDoubleClick();                                                  // was TreeView2DblClick
  void MessageTreeDoubleClick();                                                // was TreeView3DblClick
  // The first set's File menu about to show: Delete is enabled when the last clicked tree has a selection.
  void FileMenuShow();  // was FILE1Click
  void ToolBarClick();  // was ToolBar1Click

  // Commands.
  void SaveMenuClick();    // was Save1Click
  void SaveButtonClick();  // was SaveBtnClick
  // Exit in each menu set, each with its own question.
  void ExitEnglishClick();      // was Exit1Click
  void ExitSimplifiedClick();   // was X1Click
  void ExitTraditionalClick();  // was X2Click
  void DeleteClick();           // was Delete1Click
  void AddGroupClick();         // was AddGroup1Click
  void AddSiteClick();          // was AddSite1Click
  // Adds a site or a group, as the add target says.
  void AddSiteOrGroupClick();  // was Insert1Click
  void GroupEditorClick();     // was GroupEditor1Click
  void SiteEditorClick();      // was SiteEditor1Click
  void AddMessageClick();      // was Add1Click
  void DeleteMessageClick();   // was DeleteMessage1Click
  void MoveUpClick();          // was TBMoveUpClick
  void MoveDownClick();        // was TBMoveDownClick
  void ScheduleClick();        // was Schedule1Click
  // Opens the selected message in Panel Writer.
  void EditMessageClick();  // was Edit2Click
  void TransmitClick();     // was Transmit1Click
  // The Transmit dialog set for the current group and only its sites that failed, changed or were never sent.
  void ResendClick();
  void HistoryClick();
  void LedManagerClick();  // was LedManager1Click
  void LanguageItemClick(int language);
  void WeekPlanClick();
  void FleetViewClick();

  // State the commands read and set.
  bool ChangedFlag() const { return changed_; }
  TreeKind AddTarget() const { return addTarget_; }
  TreeKind LastClickedTree() const { return lastClicked_; }
  const std::string& PendingMessageName() const { return pendingName_; }
  SiteStore& Store() { return *store_; }
  int MenuSetNumber() const { return menuSetNumber_; }
  // The state of each site (by store index) from the transmission history, as the site tree shows it.
  const std::vector<SiteState>& StatesOfSites() const { return siteStates_; }
  // Reads the history and the sites' files again, and shows each site's state in the site tree and the
  // selected site's in the status line.
  void RefreshSiteStates();

  QTreeWidget* SiteTree = nullptr;           // was TreeView1: the sites of the selected group
  QTreeWidget* GroupTree = nullptr;          // was TreeView2: the groups
  QTreeWidget* MessageTree = nullptr;        // was TreeView3: the message files of the selected site
  QTreeWidget* ScheduleTree = nullptr;       // was TreeView4: their schedule lines
  QLabel* SiteColumnCaption = nullptr;       // was Panel1
  QLabel* MessageColumnCaption = nullptr;    // was Panel2
  QLabel* ScheduleColumnCaption = nullptr;   // was Panel3
  QToolBar* ToolBar = nullptr;               // was ToolBar1
  QToolButton* AddGroupButton = nullptr;     // was ToolButton1
  QToolButton* AddSiteButton = nullptr;      // was ToolButton2
  QToolButton* DeleteButton = nullptr;       // was ToolButton7
  QToolButton* AddMessageButton = nullptr;   // was ToolButton4
  QToolButton* MoveUpButton = nullptr;       // was TBMoveUp
  QToolButton* MoveDownButton = nullptr;     // was TBMoveDown
  QToolButton* EditMessageButton = nullptr;  // was TBEditMsg
  QToolButton* WeekPlanButton = nullptr;
  QToolButton* FleetViewButton = nullptr;
  QToolButton* TransmitButton = nullptr;    // was ToolButton11
  QToolButton* ResendButton = nullptr;      // the Transmit dialog for what failed or changed
  QToolButton* HistoryButton = nullptr;     // the History window
  QToolButton* LedManagerButton = nullptr;  // was TBLedMan: Communication Setup & Led Manager
  QToolButton* SaveButton = nullptr;        // was SaveBtn
  QStatusBar* StatusBar = nullptr;          // was StatusBar1
  QLabel* SiteStateLine = nullptr;          // the selected site's state, in the status bar
  QMenu* SiteGroupPopupMenu = nullptr;      // was PopupMenu1: Add and Delete on the site and group trees
  QMenu* MessagePopupMenu = nullptr;        // was PopupMenu2: Add Message and Delete Message
  QSplitter* ColumnSplitter = nullptr;      // the three columns: sites and groups, messages, schedules
  QSplitter* SiteGroupSplitter = nullptr;   // the site tree above the group tree

  TSiteEditorForm* SiteEditorForm = nullptr;
  TScheduleForm* ScheduleForm = nullptr;
  TGroupEditorForm* GroupEditorForm = nullptr;
  TMsgOver* MsgOver = nullptr;
  TTranForm* TranForm = nullptr;
  TCommuSetup* CommuSetup = nullptr;
  TWeekPlanForm* WeekPlanForm = nullptr;
  TFleetViewForm* FleetViewForm = nullptr;
  THistoryForm* HistoryForm = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Coming back to the window, files Panel Writer changed meanwhile show in the states.
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTrees();
  // The message list and the schedule column scroll together and show the same row as selected.
  void LinkMessageColumns();
  void BuildToolbar();
  void CreateDialogs();
  void CreatePlanViews();
  void ApplyLanguage();
  // Runs the command, then shows whatever it changed (a site, a schedule, a message, a transmission) in the states.
  void RunCommand(SchedulerCommandKey key);
  QToolButton* ToolButtonOf(SchedulerCommand command) const;
  void SetChanged(bool changed);
  // Saves with the first save's notice, after asking what to do when another program saved group.dat
  // since it was read; false when nothing was saved (a failure is reported).
  bool SaveStoreFile();
  // How a save treats another program's save since group.dat was read: asks when there was one (Reload
  // reads it again); none when nothing is to be saved now.
  std::optional<IfChangedOnDisk> AskAboutChangesOnDisk();
  // Reads group.dat into the store, names its damage, and shows it with the group at that position.
  void LoadFromDisk(int group);
  // The exit question of a menu set, then the closing with its save question.
  void ExitAfter(const std::string& question);
  void ShowStartProblems(const std::vector<std::string>& problems);
  // The window's size and the trees' widths, in the user's settings (never in group.dat nor setup.ini).
  std::unique_ptr<QSettings> WindowSettings() const;
  bool RestoreWindowSettings();
  void SaveWindowSettings() const;
  // A Yes/No question before a delete; true for Yes.
  bool AskBeforeDeleting(const std::string& question);
  void DeleteSelectedSite();
  void DeleteSelectedGroup();
  void DeleteSelectedMessage();
  // Add Message: the chosen file's name as it goes into the store, or none after saying why; opens the
  // message-exists dialog when another site names the file, and nothing goes on when it is closed.
  std::optional<std::string> NameForNewMessage(int site, const std::filesystem::path& chosen, bool inMessageFolder);

  // The selection, as store indexes; -1 for none.
  int SelectedGroup() const;
  int SelectedSitePosition() const;
  int SelectedSite() const;
  int SelectedMessage() const;
  void SelectPosition(QTreeWidget& tree, int position);
  // Adds a node for a new site or group at the end of the tree and selects it.
  void AppendAndSelect(QTreeWidget& tree, std::string_view storedName);

  void ShowSiteEditor();
  void ShowGroupEditor();
  void ShowSchedule();
  // The group tree gets every group, and the group at that position is selected (the nearest one
  // when the position is past the end).
  void FillGroups(int selectedGroup);
  // The site tree gets the members of the selected group, and the site at that position (or the
  // nearest) is selected, which fills the message lists.
  void FillSites(int selectedPosition);
  // The message tree and the schedule tree get the records of the site; with a position, the
  // message there (or the nearest) is selected.
  void FillMessages(int site, int selectedRecord = -1);
  // A schedule line's text and the tip that spells it out.
  void ShowScheduleLine(QTreeWidgetItem& line, const MessageRecord& message);
  // Each site node's state mark, colour and tip, and the selected site's state line.
  void ShowSiteStates();
  // The input box of Add Site or Add Group, and the warning for a name in use.
  struct NewNameBox {
    std::string caption;
    std::string label;
    std::string existed;
    TreeKind kind;
  };
  // Asks for a name until add takes it or the box is cancelled; true when added.
  bool AddUnderNewName(const NewNameBox& box, const std::function<Status(const std::string&)>& add);
  void InsertSite();
  void InsertGroup();

  SchedulerHost host_;
  std::unique_ptr<SiteStore> store_;
  bool changed_ = false;
  TreeKind addTarget_ = TreeKind::Sites;
  TreeKind lastClicked_ = TreeKind::Sites;
  std::string pendingName_;
  bool siteTreeReady_ = false;  // false while the site tree is refilled: site changes are ignored
  std::filesystem::path openFolder_;
  std::filesystem::path announcedDamagedCopy_;  // where the start-up said a damaged group.dat is kept
  int menuSetNumber_ = 1;
  bool shown_ = false;
  std::vector<QToolButton*> toolButtons_;           // in SchedulerToolbar() order
  std::unique_ptr<FingerprintCache> fingerprints_;  // each message file's, while it stays as it was
  std::vector<SiteState> siteStates_;
  std::string shownHistoryNotice_;  // the last word about the history shown, so that it is shown once
};
