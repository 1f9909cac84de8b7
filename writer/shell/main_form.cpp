// Panel Writer's main window: the multiple-document frame, its menus, toolbar and start-up.
#include "writer/shell/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "protocol/com_ports.h"
#include "ui/command_builder.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"
#include "writer/shell/dialogs/t_about_box.h"
#include "writer/shell/dialogs/t_comm_form.h"
#include "writer/shell/dialogs/t_date_form.h"
#include "writer/shell/dialogs/t_ins_str_form.h"
#include "writer/shell/dialogs/t_phone.h"
#include "writer/shell/dialogs/t_picture_load.h"
#include "writer/shell/dialogs/t_picture_view.h"
#include "writer/shell/dialogs/t_sign_type.h"
#include "writer/shell/dialogs/t_style_form.h"
#include "writer/shell/mdi_child.h"

namespace {

constexpr const char* kMainCaption = "Panel Writer 7.00c";
constexpr const char* kOpenFilter = "VXM48 files (*.msg);;ALL Files  (*)";

}  // namespace

// The constructor builds the whole window through FormCreate, so it is complete before main shows
// it; the start-up work that needs the screen waits for FormShow.
TMainForm::TMainForm(WriterState& state, SerialPort& port, std::vector<std::string> arguments)
    : state_(state), port_(port), arguments_(std::move(arguments)) {
  FormCreate();
}

// Qt deletes the editor windows and dialogs after this body: the area must not
// report their going to a main window that is no longer whole.
TMainForm::~TMainForm() { disconnect(MdiArea, nullptr, this, nullptr); }

// The menus are first built with set 1, the initial value of menuSetNumber_; FormShow then picks
// the language's set and builds them again.
void TMainForm::FormCreate() {
  setWindowTitle(kMainCaption);
  resize(800, 600);
  LoadSettings(state_.settings, state_.folders.home);

  // The hook is installed on the whole application, so it sees events meant for any widget; editor
  // windows set its target as they show and activate.
  qApp->installEventFilter(&hook_);
  MdiArea = new QMdiArea(this);
  MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(MdiArea);
  // Each activation change deactivates the other editors, activates the new one and rebuilds the
  // menus, so the hook and the caret follow the front window.
  connect(MdiArea, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);
  CreateDialogs();
  BuildToolbar();
  // QMainWindow::statusBar() creates the bar on its first call; the result is not needed here.
  statusBar();
  RefreshMenus();
}

void TMainForm::CreateDialogs() {
  // Every port open reads comports.ini afresh; what is wrong with it now is said at the first show.
  for (const std::string& problem : LoadComPorts(state_.folders.home).problems) {
    // Problems are joined with newlines and there is none before the first; for problems "a" and
    // "b" the warning is "a\nb".
    if (!comPortsWarning_.empty()) comPortsWarning_ += "\n";
    comPortsWarning_ += problem;
  }
  // Inserts from the dialogs go to CurrentEditor rather than the active window, and are dropped
  // when it is null.
  const InsertCode insert = [this](int code) { InsertIntoCurrentEditor(code); };
  // The phone list comes first: the communication dialog reads its dial list.
  dialogs_.Phone = new TPhone(state_, this);
  dialogs_.CommForm = new TCommForm(state_, port_, *dialogs_.Phone, this);
  dialogs_.PictureLoad = new TPictureLoad(state_, this);
  dialogs_.StyleForm = new TStyleForm(insert, this);
  dialogs_.DateForm = new TDateForm(insert, this);
  dialogs_.PictureView = new TPictureView(this);
  dialogs_.InsStrForm = new TInsStrForm(insert, this);
  dialogs_.SignType = new TSignType(state_, this);
  // Each dialog is parented to the main window, so Qt deletes it with the window; dialogs_ keeps
  // only plain pointers to them.
  dialogs_.AboutBox = new TAboutBox(state_.folders, this);
}

void TMainForm::InsertIntoCurrentEditor(int code) {
  // CurrentEditor becomes null by itself once its window is deleted, so a late insert is dropped.
  if (state_.CurrentEditor) state_.CurrentEditor->InsertCodeNumber(code);
}

void TMainForm::BuildToolbar() {
  ToolBar = addToolBar("ToolBar1");
  ToolBar->setObjectName("ToolBar1");
  ToolBar->setMovable(false);
  ToolBar->setIconSize(QSize(24, 24));
  // A button whose picture is missing shows its label in a compact font instead.
  ToolBar->setStyleSheet("QToolButton { padding: 1px; font-size: 10px; }");
  // The toolbar is not translated: its texts are those of the first set.
  const std::vector<BuiltToolButton> buttons =
      ToolButtonsOf(WriterCommands(), WriterToolbar(), 1, [this](WriterCommandKey key) { RunToolbarCommand(key); });
  // Pictures come from resources/system/toolbar, and ToolButtons keeps WriterToolbar() order, so
  // an index given to ToolButtonClick names the same command.
  ToolButtons =
      BuildToolBar(*ToolBar, buttons, state_.folders.resources / "system" / "toolbar", Qt::ToolButtonIconOnly);
}

// The base handler runs first; the queued call reaches FormShow only after this show event has
// finished.
void TMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Once the window stands on the screen: its first messages are centred on it, not on where it was made.
  if (!shown_) QMetaObject::invokeMethod(this, &TMainForm::FormShow, Qt::QueuedConnection);
}

void TMainForm::FormShow() {
  // A second call, queued by a show event that came before the first call ran, returns here.
  if (shown_) return;
  shown_ = true;
  // Only exactly one argument is taken as a file to open; with none or with two or more, nothing
  // is opened.
  if (arguments_.size() == 1) {
    const std::string& name = arguments_.front();
    std::error_code error;
    // The error_code overload turns an unreadable or odd path into false instead of an exception.
    if (std::filesystem::is_regular_file(name, error)) {
      OpenEditorWindow(name);
    } else {
      state_.prompt.Show("File " + name + " no found! ,or There are spaces in file name.");
    }
  }
  // If a file was opened above, RefreshMenus shows that editor's menu set; the main window's set
  // only shows while no editor is active.
  menuSetNumber_ = MainWindowSetOfLanguage(state_.settings.Language);
  RefreshMenus();
  // Shown last, so the warning appears over the window and over any editor opened from the command
  // line.
  if (!comPortsWarning_.empty()) state_.prompt.Show(comPortsWarning_);
}

TMDIChild* TMainForm::OpenEditorWindow(const std::string& name) {
  // This is taken before the new window is added, so it does not count that window: with two
  // editors open it gives "Untitled3".
  const std::string untitled = NextUntitledName();  // the caption should the file be damaged
  auto* child = new TMDIChild(*this);
  QMdiSubWindow* window = MdiArea->addSubWindow(child);
  // Closing the sub-window deletes it together with the editor inside, and EditorWindows() then
  // leaves it out.
  window->setAttribute(Qt::WA_DeleteOnClose);
  // This is set before loading, so any caret or mode message the engine posts while loading is
  // addressed to this window.
  state_.CurrentEditor = child;
  std::error_code error;
  if (std::filesystem::is_regular_file(name, error)) {
    if (child->LoadFromPath(name)) {
      AddToOpenHistory(name);
    } else {
      // A failed load leaves the path empty, so a later Save goes to Save As instead of
      // overwriting the damaged file.
      child->SetCaption(untitled);
    }
  } else if (IsUntitledName(name)) {
    // An Untitled name becomes only the caption; with no path, Save asks for a file name.
    child->SetCaption(name);
  } else {
    child->SetFilePath(name);  // a new file under that name: Save writes it there
  }
  child->show();
  // Activating the window calls SubWindowActivated, which deactivates the other editors, activates
  // this one and rebuilds the menus.
  MdiArea->setActiveSubWindow(window);
  return child;
}

void TMainForm::NewFile() { OpenEditorWindow(NextUntitledName()); }

// "Untitled" and the number of editor windows open plus one (numbers can repeat after closing).
std::string TMainForm::NextUntitledName() const { return "Untitled" + std::to_string(EditorWindows().size() + 1); }

// The names New gives: Save asks for a file name for them.
bool IsUntitledName(const std::string& name) { return name.size() > 8 && name.starts_with("Untitled"); }

void TMainForm::OpenFile() {
  // With an editor active, that window asks about its own changes and loads into itself; no new
  // window is made.
  if (TMDIChild* active = ActiveEditor()) {
    state_.CurrentEditor = active;
    active->FileOpenCommand();
    return;
  }
  // Without an active editor, the chosen file opens in a new window, and a cancelled dialog opens
  // nothing.
  if (std::optional<std::filesystem::path> path = ShowOpenDialog()) OpenEditorWindow(path->string());
}

// close() goes through closeEvent, which can refuse while a changed window is not agreed.
void TMainForm::ExitProgram() { close(); }

void TMainForm::ShowAbout() { dialogs_.AboutBox->exec(); }

// Only the main window's menu set changes here, and each editor keeps its own; the new set shows
// while no editor is active.
void TMainForm::LanguageItemClick(int language) {
  state_.settings.Language = language;
  menuSetNumber_ = MainWindowSetOfLanguage(language);
  RefreshMenus();
  state_.SaveSettingsNow();
}

void TMainForm::ToolButtonClick(std::size_t index) {
  // An index past WriterToolbar() does nothing.
  if (index < WriterToolbar().size()) RunToolbarCommand(WriterToolbar()[index].key);
}

void TMainForm::RunToolbarCommand(WriterCommandKey key) {
  TMDIChild* active = ActiveEditor();
  // CurrentEditor is set even to null, so dialog inserts after this go nowhere instead of to a
  // window that is no longer in front.
  state_.CurrentEditor = active;
  if (active != nullptr) {
    active->RunCommand(key);
  } else {
    WriterWindows windows{*this, nullptr};
    Dispatch(WriterCommands(), key, windows);
  }
}

std::optional<std::filesystem::path> TMainForm::ShowOpenDialog() {
  FileDialogRequest request{"", kOpenFilter, {}, false};
  // The newest opened path is first in the history, so the dialog starts in its folder; with an
  // empty history the folder stays unset.
  if (!openHistory_.empty()) request.folder = std::filesystem::path(openHistory_.front()).parent_path();
  return state_.prompt.OpenFile(request);
}

void TMainForm::AddToOpenHistory(const std::string& path) {
  // A path already listed is moved to the front instead of being added twice: [b, a] with a added
  // gives [a, b].
  std::erase(openHistory_, path);
  openHistory_.insert(openHistory_.begin(), path);
}

std::vector<TMDIChild*> TMainForm::EditorWindows() const {
  std::vector<TMDIChild*> editors;
  // The list comes in the area's order, and FillWindowList numbers the windows by it; widgets that
  // are not editors are skipped.
  for (QMdiSubWindow* window : MdiArea->subWindowList()) {
    if (auto* child = qobject_cast<TMDIChild*>(window->widget())) editors.push_back(child);
  }
  return editors;
}

TMDIChild* TMainForm::ActiveEditor() const {
  QMdiSubWindow* window = MdiArea->activeSubWindow();
  return window != nullptr ? qobject_cast<TMDIChild*>(window->widget()) : nullptr;
}

void TMainForm::SubWindowActivated(QMdiSubWindow* window) {
  // A null window, meaning no sub-window is active, deactivates every editor and activates none.
  auto* child = window != nullptr ? qobject_cast<TMDIChild*>(window->widget()) : nullptr;
  for (TMDIChild* editor : EditorWindows()) {
    // Deactivation comes first: FormDeactivate clears the hook only while it still targets that
    // editor, so the hook ends on the one activated next.
    if (editor != child) editor->FormDeactivate();
  }
  if (child != nullptr) child->FormActivate();
  RefreshMenus();
}

void TMainForm::RefreshMenus() {
  if (TMDIChild* active = ActiveEditor()) {
    // This is the editor's own menu set, kept apart from the main window's menuSetNumber_.
    const int set = active->MenuSetNumber();
    BuildMenuBar(*menuBar(), MenuItemsOf(WriterCommands(), EditorMenu(), set, WriterWindows{*this, active},
                                         [active](WriterCommandKey key) { active->RunCommand(key); }));
    const QString windowTitle = QStringOf(TitleOfMenuWith(EditorMenu(), set, MenuCommand::Tile));
    for (QAction* title : menuBar()->actions()) {
      // The Window menu is found by its title, which is the title of the menu holding Tile in this
      // set; its list is filled anew each time it opens.
      if (QMenu* menu = title->menu(); menu != nullptr && title->text() == windowTitle) {
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(*menu); });
      }
    }
  } else {
    // With no editor active, commands are dispatched with a null editor window.
    BuildMenuBar(*menuBar(), MenuItemsOf(WriterCommands(), MainWindowMenu(), menuSetNumber_,
                                         WriterWindows{*this, nullptr}, [this](WriterCommandKey key) {
                                           WriterWindows windows{*this, nullptr};
                                           Dispatch(WriterCommands(), key, windows);
                                         }));
  }
}

void TMainForm::FillWindowList(QMenu& menu) {
  constexpr const char* kListed = "windowList";
  for (QAction* action : menu.actions()) {
    // Only entries from the last fill carry the windowList property, so the menu's own items stay.
    if (action->property(kListed).toBool()) {
      menu.removeAction(action);
      action->deleteLater();
    }
  }
  const std::vector<TMDIChild*> editors = EditorWindows();
  // With no editors the menu gets neither a separator nor a list.
  if (editors.empty()) return;
  menu.addSeparator()->setProperty(kListed, true);
  const TMDIChild* active = ActiveEditor();
  for (std::size_t i = 0; i < editors.size(); ++i) {
    TMDIChild* editor = editors[i];
    // "&" is doubled so that a caption containing it shows the ampersand instead of making a
    // shortcut.
    QString caption = QStringOf(editor->Caption()).replace("&", "&&");
    if (editor->Engine().Modified()) caption += "*";
    // The number is the entry's shortcut, counted from 1: a changed second window "b.msg" is
    // listed as "&2 b.msg*".
    QAction* item = menu.addAction(QString("&%1 %2").arg(i + 1).arg(caption));
    item->setProperty(kListed, true);
    item->setCheckable(true);
    item->setChecked(editor == active);
    // The QPointer becomes null if the window closes, and choosing the entry then does nothing.
    const QPointer<TMDIChild> target(editor);
    connect(item, &QAction::triggered, this, [this, target] {
      // The editor's parent widget is its QMdiSubWindow.
      if (target) MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(target->parentWidget()));
    });
  }
}

// Every changed window is asked about first, in front; one Cancel (or a save that does not
// happen) stops the whole close before any window has gone.
void TMainForm::closeEvent(QCloseEvent* event) {
  for (TMDIChild* editor : EditorWindows()) {
    if (!editor->FormCloseQuery()) {
      event->ignore();
      return;
    }
  }
  // Each window is marked as agreed so that closeAllSubWindows does not ask about it a second
  // time.
  for (TMDIChild* editor : EditorWindows()) editor->CloseWithoutAsking();
  MdiArea->closeAllSubWindows();
  // If any sub-window refused to close, the main window stays open.
  if (!MdiArea->subWindowList().isEmpty()) {
    event->ignore();
    return;
  }
  event->accept();
}
