// Panel Writer's main window: the multiple-document frame, its menus, toolbar and start-up.
#pragma once

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "writer/shell/keyboard_hook.h"
#include "writer/shell/menus/writer_commands.h"
#include "writer/shell/writer_dialogs.h"
#include "writer/shell/writer_state.h"

class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QToolBar;
class QToolButton;
class TMDIChild;
class SerialPort;

// A name New gives ("Untitled" and a number), as opposed to a file's path.
bool IsUntitledName(const std::string& name);

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // arguments: the command line after the program name. The port, like the
  // state and its prompt, belongs to the caller and outlives the window.
  TMainForm(WriterState& state, SerialPort& port, std::vector<std::string> arguments);
  ~TMainForm() override;

  void FormCreate();
  void FormShow();
  TMDIChild* OpenEditorWindow(const std::string& name);
  void NewFile();      // was FileNew1Execute
  void OpenFile();     // was FileOpen1Execute
  void ExitProgram();  // was FileExit1Execute
  void ShowAbout();    // was HelpAbout1Execute
  // The language items of the main window's menus.
  void LanguageItemClick(int language);
  // A toolbar button by its place in WriterToolbar().
  void ToolButtonClick(std::size_t index);

  // The main window's open dialog, shared with the editor windows; remembers opened paths.
  std::optional<std::filesystem::path> ShowOpenDialog();
  void AddToOpenHistory(const std::string& path);
  const std::vector<std::string>& OpenHistory() const { return openHistory_; }

  std::vector<TMDIChild*> EditorWindows() const;
  std::string NextUntitledName() const;
  TMDIChild* ActiveEditor() const;
  int MenuSetNumber() const { return menuSetNumber_; }
  // Shows the active editor window's menu set, or the main window's own.
  void RefreshMenus();
  // The Window menu's list of the open editor windows, the active one checked; chosen, one comes to the front.
  void FillWindowList(QMenu& menu);

  QMdiArea* MdiArea = nullptr;
  QToolBar* ToolBar = nullptr;            // was ToolBar1
  std::vector<QToolButton*> ToolButtons;  // in WriterToolbar() order

  WriterState& State() { return state_; }
  KeyboardHook& Hook() { return hook_; }
  WriterDialogs& Dialogs() { return dialogs_; }
  // Inserts a code at the cursor of CurrentEditor; the insert dialogs call it.
  void InsertIntoCurrentEditor(int code);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs a toolbar command on the active editor window; without one, only those the main window has run.
  void RunToolbarCommand(WriterCommandKey key);
  void BuildToolbar();
  void CreateDialogs();
  void SubWindowActivated(QMdiSubWindow* window);

  WriterState& state_;
  SerialPort& port_;
  KeyboardHook hook_;
  WriterDialogs dialogs_;
  std::vector<std::string> arguments_;
  std::vector<std::string> openHistory_;
  std::string comPortsWarning_;  // what was wrong with comports.ini, shown once at the first show
  int menuSetNumber_ = 1;
  bool shown_ = false;
};
