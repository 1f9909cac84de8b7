// An editor window: the engine's view, the scroll bar, the LED preview and the status line.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "writer/engine/edit_host.h"
#include "writer/engine/edit_sign.h"
#include "writer/engine/window_layout.h"
#include "writer/shell/menus/writer_commands.h"

class MarkerCache;
class QMenu;
class QPlainTextEdit;
class QScrollBar;
class QTimer;
class TMainForm;
struct WriterState;

class TMDIChild : public QWidget, public EditHost {
  Q_OBJECT

 public:
  explicit TMDIChild(TMainForm& mainForm);
  ~TMDIChild() override;

  EditSign& Engine() { return *engine_; }
  // The caption without the changed mark, as prompts quote it; the window shows a '*' while the message is changed.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // The file Save writes; empty for a new message, which Save As names first.
  const std::string& FilePath() const { return filePath_; }
  // Takes path as the window's file and caption.
  void SetFilePath(const std::string& path);
  int MenuSetNumber() const { return menuSetNumber_; }

  // Loads an existing file into the engine and takes its path; false (reported) for a damaged file.
  bool LoadFromPath(const std::string& path);
  // Runs a menu, popup or toolbar command on this window.
  void RunCommand(WriterCommandKey key);
  void InsertCodeNumber(int code);
  // A key press as the keyboard hook delivers it; true when the engine consumed it.
  bool HandleKey(int qtKey, const std::string& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Committed input-method text (Chinese typing).
  void HandleCommittedText(const std::string& text);

  void FileNewCommand();
  void FileOpenCommand();
  bool FileSaveCommand();
  bool FileSaveAsCommand();
  void TransmitCommand();
  void FileExitCommand();
  void LanguageItemClick(int language);
  void CopyTextCommand();
  void CutTextCommand();
  void PasteTextCommand();
  // The insert dialog of a display action or animation, titled by its name.
  void ShowActionDialog(std::string_view actionName);
  // The picture dialogs, acting on this window's message while they are open.
  void ShowPictureLoad();
  void ShowPictureView();

  void FormActivate();
  void FormDeactivate();
  // True when the window may close (after the save question, asked with the window in front).
  bool FormCloseQuery();
  // The question was answered already (the main window asks all before it closes them).
  void CloseWithoutAsking() { closeAgreed_ = true; }
  void BlinkCaret();      // was Timer1Timer
  void RefreshPreview();  // was Timer2Timer
  // A user's move of the scroll bar.
  void ScrollToRow(int position);  // was ScrollBar1Scroll

  // The status line as last drawn.
  const std::string& LineColumnText() const { return lineColumnText_; }
  const std::string& TotalsText() const { return totalsText_; }
  const std::string& ModeText() const { return modeText_; }
  // "Modified" after the mode while the message differs from the saved one; empty otherwise.
  const std::string& ModifiedText() const { return modifiedText_; }
  // Where the line and column, totals, mode and changed texts are drawn, left to right.
  std::vector<int> StatusTextLefts() const;
  // Where the view, the scroll bar, the preview and the status line stand at the window's size.
  const EditorLayout& Layout() const { return layout_; }
  // Whether the popup menu opened at window (x, y).
  bool PopupAt(int x, int y);

  QScrollBar* RowScrollBar = nullptr;       // was ScrollBar1
  QPlainTextEdit* ClipboardText = nullptr;  // was Memo1
  QTimer* CaretTimer = nullptr;             // was Timer1
  QTimer* PreviewTimer = nullptr;           // was Timer2
  QMenu* PopupMenu = nullptr;

  // EditHost
  void DrawCaret(std::int32_t x, std::int32_t y, CaretColour colour) override;
  void PostCaretMoved() override;
  void PostModeChanged() override;
  void ShowMessage(std::string_view text) override;
  void ShowView(const EditView& view) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  void CaretMovedMessage();
  void ModeChangedMessage();
  void RefreshStatus();
  void UpdateScrollBar();
  bool SaveTo(const std::string& path);
  void BuildPopup();
  WriterState& State() const;

  TMainForm& mainForm_;
  std::unique_ptr<EditSign> engine_;
  std::unique_ptr<MarkerCache> markers_;
  EditorLayout layout_;
  EditView view_;
  std::string filePath_;
  std::string lineColumnText_;
  std::string totalsText_;
  std::string modeText_;
  std::string modifiedText_;
  std::string caption_;
  std::int32_t caretX_ = 4;
  std::int32_t caretY_ = 4;
  bool caretShown_ = false;
  bool blink_ = false;
  bool active_ = false;
  bool painting_ = false;
  bool closeAgreed_ = false;  // inside paintEvent: what the engine redraws needs no further update
  int menuSetNumber_ = 1;
};
