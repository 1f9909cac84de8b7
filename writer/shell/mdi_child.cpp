// An editor window: the engine's view, the scroll bar, the LED preview and the status line.
#include "writer/shell/mdi_child.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>

#include "model/code_catalogue.h"
#include "model/text_codec.h"
#include "ui/code_page_text.h"
#include "ui/command_builder.h"
#include "ui/prompt.h"
#include "ui/qt_text.h"
#include "writer/engine/edit_geometry.h"
#include "writer/engine/window_layout.h"
#include "writer/shell/dialogs/t_comm_form.h"
#include "writer/shell/dialogs/t_date_form.h"
#include "writer/shell/dialogs/t_ins_str_form.h"
#include "writer/shell/dialogs/t_picture_load.h"
#include "writer/shell/dialogs/t_picture_view.h"
#include "writer/shell/dialogs/t_sign_type.h"
#include "writer/shell/dialogs/t_style_form.h"
#include "writer/shell/key_translation.h"
#include "writer/shell/keyboard_hook.h"
#include "writer/shell/main_form.h"
#include "writer/shell/marker_cache.h"
#include "writer/shell/status_fields.h"
#include "writer/shell/view_painter.h"

namespace {

constexpr const char* kSaveFilter = "VXM48  Files(*.msg);;ALL  Files(*)";

// WindowRect is given as left and top with Width() and Height(), the form that QRect takes.
QRect QRectOf(const WindowRect& area) { return {area.left, area.top, area.Width(), area.Height()}; }

// snprintf cuts text longer than the 96-byte buffer and still ends it with a NUL; each format used
// here takes two longs.
std::string Format(const char* format, long first, long second) {
  char text[96];
  std::snprintf(text, sizeof text, format, first, second);
  return text;
}

}  // namespace

// The engine is given this window to call back into (ShowView, DrawCaret, the posted messages)
// along with the settings, preview planes and entry clipboard held in WriterState, so every editor
// window shares them.
TMDIChild::TMDIChild(TMainForm& mainForm)
    : mainForm_(mainForm),
      engine_(std::make_unique<EditSign>(
          *this, EditShared{mainForm.State().settings, mainForm.State().planes, mainForm.State().entryClipboard},
          mainForm.State().folders.resources)),
      markers_(std::make_unique<MarkerCache>()) {
  // Without this attribute no inputMethodEvent arrives, and composed Chinese text could not be
  // typed.
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  // Mouse tracking lets mouseMoveEvent change the pointer shape with no button held.
  setMouseTracking(true);
  setMinimumSize(kEditorClientWidth, kEditorClientHeight);
  resize(kEditorClientWidth, kEditorClientHeight);

  RowScrollBar = new QScrollBar(Qt::Vertical, this);
  RowScrollBar->setGeometry(QRectOf(kScrollBarArea));
  // Positions are row numbers counted from 1 (ScrollToRow subtracts one); the range stays 1..1
  // until UpdateScrollBar sets it.
  RowScrollBar->setMinimum(1);
  RowScrollBar->setMaximum(1);
  RowScrollBar->setFocusPolicy(Qt::NoFocus);
  connect(RowScrollBar, &QScrollBar::valueChanged, this, &TMDIChild::ScrollToRow);

  // This hidden text box passes text to and from the system clipboard for copy and paste.
  ClipboardText = new QPlainTextEdit(this);
  ClipboardText->hide();

  PopupMenu = new QMenu(this);
  CaretTimer = new QTimer(this);
  // The caret blinks every 500 ms, but the timer runs only while the window is active
  // (FormActivate starts it and FormDeactivate stops it).
  CaretTimer->setInterval(500);
  connect(CaretTimer, &QTimer::timeout, this, &TMDIChild::BlinkCaret);
  PreviewTimer = new QTimer(this);
  PreviewTimer->setInterval(300);
  connect(PreviewTimer, &QTimer::timeout, this, &TMDIChild::RefreshPreview);
  // The preview timer runs in every window, active or not, every 300 ms.
  PreviewTimer->start();

  // The hook is installed at construction, so keys reach a new window before it is activated.
  mainForm_.Hook().Install(this);
  menuSetNumber_ = EditorSetOfLanguage(State().settings.Language);
  BuildPopup();
  // The first redraw reaches ShowView before any paint; since painting_ is false, it only queues
  // an update.
  engine_->Redraw(engine_->TopIndex());
  RefreshStatus();
}

// The hook and CurrentEditor hold this window through QPointers, which forget it by themselves.
TMDIChild::~TMDIChild() = default;

WriterState& TMDIChild::State() const { return mainForm_.State(); }

void TMDIChild::SetCaption(const std::string& caption) {
  caption_ = caption;
  // "[*]" is where Qt shows the changed mark; one the caption holds itself is doubled to stay text.
  setWindowTitle(QString::fromStdString(caption).replace("[*]", "[*][*]") + "[*]");
}

void TMDIChild::SetFilePath(const std::string& path) {
  // The path becomes the caption and is also given to the engine.
  filePath_ = path;
  SetCaption(path);
  engine_->SetFilePath(path);
}

bool TMDIChild::LoadFromPath(const std::string& path) {
  // A damaged file is refused whole and the window does not take its path,
  // so that a later Save cannot overwrite what may still be recovered.
  if (const Status loaded = engine_->LoadFile(path); !loaded) {
    // Reason() carries the engine's explanation, which is shown under the file name.
    State().prompt.Show("The file " + path + " is not a readable message file.\n" + loaded.Reason());
    RefreshStatus();
    return false;
  }
  SetFilePath(path);
  RefreshStatus();
  return true;
}

// --- commands -------------------------------------------------------------

void TMDIChild::RunCommand(WriterCommandKey key) {
  // CurrentEditor is made this window, so inserts from the dialogs that a command opens come here.
  State().CurrentEditor = this;
  WriterWindows windows{mainForm_, this};
  Dispatch(WriterCommands(), key, windows);
}

void TMDIChild::BuildPopup() {
  // The popup uses this window's own menu set and is built again when the language changes.
  BuildPopupMenu(*PopupMenu,
                 MenuItemsOf(WriterCommands(), EditorPopup(), menuSetNumber_, WriterWindows{mainForm_, this},
                             [this](WriterCommandKey key) { RunCommand(key); }));
}

void TMDIChild::ShowActionDialog(std::string_view actionName) {
  TStyleForm& dialog = *mainForm_.Dialogs().StyleForm;
  // One style dialog serves several actions, and its title names the action it was opened for.
  dialog.setWindowTitle(QStringOf(actionName));
  dialog.exec();
}

void TMDIChild::ShowPictureLoad() {
  TPictureLoad& dialog = *mainForm_.Dialogs().PictureLoad;
  // The dialog holds the engine only while it runs modally; clearing it afterwards leaves no
  // pointer into a window that may later close.
  dialog.SetEditor(engine_.get());
  dialog.exec();
  dialog.SetEditor(nullptr);
}

void TMDIChild::ShowPictureView() {
  TPictureView& dialog = *mainForm_.Dialogs().PictureView;
  // Like the picture dialog, this holds the message only for the duration of exec().
  dialog.SetMessage(&engine_->Model());
  dialog.exec();
  dialog.SetMessage(nullptr);
}

// The code goes to the engine as decimal text: 12 is inserted as "12".
void TMDIChild::InsertCodeNumber(int code) { engine_->InsertCode(std::to_string(code)); }

void TMDIChild::FileNewCommand() { mainForm_.NewFile(); }

// The edits stay, marked as changed, until a loaded file replaces them: "No" and
// a cancelled dialog keep them, and a save that fails or is cancelled stops the Open.
void TMDIChild::FileOpenCommand() {
  Prompt& prompt = State().prompt;
  // The && chain saves only on Yes and returns only when that save fails; No, or no changes, goes
  // straight on to the dialog.
  if (engine_->Modified() &&
      prompt.Message("Warning", "Save changes to " + Caption(), PromptButtons::YesNo, PromptIcon::Warning) ==
          PromptAnswer::Yes &&
      !FileSaveCommand()) {
    return;
  }
  const std::optional<std::filesystem::path> path = mainForm_.ShowOpenDialog();
  if (!path) return;
  std::error_code error;
  // A chosen name that is not an existing regular file is reported, and nothing is loaded.
  if (!std::filesystem::is_regular_file(*path, error)) {
    prompt.Show("not exists filename!");
    return;
  }
  // Only a successful load enters the history.
  if (LoadFromPath(path->string())) mainForm_.AddToOpenHistory(path->string());
  RefreshStatus();
}

bool TMDIChild::FileSaveCommand() {
  // An empty path means a window from New or a refused load, and it goes through Save As.
  if (filePath_.empty()) return FileSaveAsCommand();
  return SaveTo(filePath_);
}

bool TMDIChild::FileSaveAsCommand() {
  const std::optional<std::filesystem::path> path =
      State().prompt.SaveFile(FileDialogRequest{"", kSaveFilter, {}, true});
  // A cancelled dialog returns false, which stops an Open or a close waiting on this save.
  if (!path) return false;
  if (!SaveTo(path->string())) return false;
  // The window takes the new path only after the save has succeeded.
  SetFilePath(path->string());
  return true;
}

// A failed save is reported and the window keeps its changes marked, so nothing is lost unnoticed.
bool TMDIChild::SaveTo(const std::string& path) {
  const Status saved = engine_->SaveFile(path);
  // The status, including the Modified mark, is refreshed before the result is checked, so it
  // shows what the engine now holds.
  RefreshStatus();
  if (saved) return true;
  State().prompt.Message("Warning", "The message could not be saved to " + path + ".\n" + saved.Reason(),
                         PromptButtons::Ok, PromptIcon::Warning);
  return false;
}

void TMDIChild::TransmitCommand() {
  TCommForm& dialog = *mainForm_.Dialogs().CommForm;
  // The dialog turns an entry index into "Line N, Col M" through the engine's own mapping.
  dialog.SetMessage(&engine_->Model(), [this](std::int32_t entry) {
    const EditSign::LineAndColumn place = engine_->LineAndColumnAt(entry);
    return "Line " + std::to_string(place.line) + ", Col " + std::to_string(place.column);
  });
  dialog.exec();
  dialog.SetMessage(nullptr);
}

void TMDIChild::FileExitCommand() {
  // This closes the area's active window, whichever it is, through its closeEvent and its
  // question.
  if (QMdiSubWindow* window = mainForm_.MdiArea->activeSubWindow()) window->close();
}

void TMDIChild::LanguageItemClick(int language) {
  // The language is stored for everything, but only this window's set and popup change here;
  // RefreshMenus then shows the set of whichever editor is active.
  State().settings.Language = language;
  menuSetNumber_ = EditorSetOfLanguage(language);
  BuildPopup();
  mainForm_.RefreshMenus();
  State().SaveSettingsNow();
  engine_->Redraw(engine_->TopIndex());
  RefreshStatus();
}

void TMDIChild::CopyTextCommand() {
  const int language = State().settings.Language;
  // The selection's code-page bytes are turned into Unicode for the current language; selecting
  // everything in the hidden box and copying it puts that text on the system clipboard.
  ClipboardText->setPlainText(FromCodePage(engine_->SelectionText(), language));
  ClipboardText->selectAll();
  ClipboardText->copy();
}

// The selection goes to both clipboards, entries and text, before it is deleted.
void TMDIChild::CutTextCommand() {
  CopyTextCommand();
  engine_->CopyEntries();
  engine_->DeleteSelection();
}

void TMDIChild::PasteTextCommand() {
  ClipboardText->clear();
  // The clipboard text is then read directly and turned back into code-page bytes for the engine.
  ClipboardText->paste();
  const QString text = QApplication::clipboard()->text();
  engine_->PasteText(ToCodePage(text, State().settings.Language));
}

// --- keys, mouse and window events ---------------------------------------

bool TMDIChild::HandleKey(int qtKey, const std::string& text, Qt::KeyboardModifiers modifiers) {
  const KeyTranslation key = TranslateKey(qtKey, text, State().settings.Language);
  const KeyMessage keyDown{KeyMessageKind::KeyDown, key.virtualKey, (modifiers & Qt::ShiftModifier) != 0,
                           (modifiers & Qt::ControlModifier) != 0};
  // A virtual key is offered first as a key-down; only if the engine does not take it are the
  // characters sent. A key with virtual key 0 goes straight to the characters.
  if (key.virtualKey != 0 && engine_->HandleKeyMessage(keyDown)) return true;
  bool handled = false;
  for (const char byte : key.characters) {
    // The call comes before "|| handled", so every byte is sent even after one has been taken; the
    // result is true if any was.
    handled = engine_->HandleKeyMessage({KeyMessageKind::Character, static_cast<std::uint8_t>(byte)}) || handled;
  }
  return handled;
}

void TMDIChild::HandleCommittedText(const std::string& text) {
  // The engine's answers are not checked: all committed bytes are sent.
  for (const char byte : CharactersOfText(text, State().settings.Language)) {
    engine_->HandleKeyMessage({KeyMessageKind::Character, static_cast<std::uint8_t>(byte)});
  }
}

// Chinese typing arrives composed; its bytes go to the engine like typed characters.
void TMDIChild::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) HandleCommittedText(event->commitString().toStdString());
  event->accept();
}

// The input method places its candidate window at the caret.
QVariant TMDIChild::inputMethodQuery(Qt::InputMethodQuery query) const {
  // The rectangle matches the painted caret, 2 by 17 pixels starting 8 below caretY_.
  if (query == Qt::ImCursorRectangle) return QRect(caretX_, caretY_ + 8, 2, 17);
  return QWidget::inputMethodQuery(query);
}

void TMDIChild::mousePressEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    // The press goes to the engine in widget coordinates; the right button opens the popup
    // instead.
    engine_->MouseDown(point.x(), point.y());
  } else if (event->button() == Qt::RightButton) {
    PopupAt(point.x(), point.y());
  }
}

bool TMDIChild::PopupAt(int x, int y) {
  // The popup opens only over the pointer area of the layout; false tells the caller that no menu
  // opened.
  if (!layout_.Pointer().Contains(x, y)) return false;
  PopupMenu->popup(mapToGlobal(QPoint(x, y)));
  return true;
}

void TMDIChild::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  // The pointer is an I-beam over the pointer area and an arrow elsewhere; the engine sees a move
  // only while the left button is held.
  setCursor(layout_.Pointer().Contains(point.x(), point.y()) ? Qt::IBeamCursor : Qt::ArrowCursor);
  if (event->buttons() & Qt::LeftButton) engine_->MouseMove(point.x(), point.y());
}

void TMDIChild::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (event->button() == Qt::LeftButton) engine_->MouseUp(point.x(), point.y());
}

void TMDIChild::wheelEvent(QWheelEvent* event) {
  // The event is left unaccepted here, so Qt can pass it on to the parent.
  if (event->globalPosition().y() < 32) return;
  // A purely horizontal turn, with y delta 0, scrolls nothing but is still accepted.
  if (event->angleDelta().y() < 0) {
    engine_->WheelDown();
  } else if (event->angleDelta().y() > 0) {
    engine_->WheelUp();
  }
  event->accept();
}

void TMDIChild::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Each show takes the hook back to this window.
  mainForm_.Hook().Install(this);
}

void TMDIChild::FormActivate() {
  // CurrentEditor, the hook and the running caret timer all switch to this window together.
  State().CurrentEditor = this;
  mainForm_.Hook().Install(this);
  active_ = true;
  CaretTimer->start();
  setFocus();
}

void TMDIChild::FormDeactivate() {
  // The hook is cleared only while it still targets this window, so a window that took it in
  // between keeps it.
  if (mainForm_.Hook().Target() == this) mainForm_.Hook().Install(nullptr);
  active_ = false;
  CaretTimer->stop();
  // The caret is marked hidden and repainted, so an inactive window shows none.
  caretShown_ = false;
  update();
}

bool TMDIChild::FormCloseQuery() {
  // An unchanged window, or one whose close was already agreed, closes without a question.
  if (!engine_->Modified() || closeAgreed_) return true;
  // The window is brought to the front so the user can see which window the question is about.
  if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) mainForm_.MdiArea->setActiveSubWindow(window);
  switch (State().prompt.Message("Warning", "Save changes to file: " + Caption(), PromptButtons::YesNoCancel,
                                 PromptIcon::Warning)) {
    case PromptAnswer::Yes:
      // Yes lets the window close only if the save happens; a failed or cancelled save keeps it
      // open.
      return FileSaveCommand();
    case PromptAnswer::No:
      return true;
    // Cancel, or any other answer, keeps the window open.
    default:
      return false;
  }
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TMDIChild::BlinkCaret() {
  blink_ = !blink_;
  // Black draws the caret and White hides it, every 500 ms in turn.
  DrawCaret(engine_->CaretX(), engine_->CaretY(), blink_ ? CaretColour::Black : CaretColour::White);
}

void TMDIChild::RefreshPreview() {
  // A new sign size centres and places the glyphs anew.
  if (State().SignSizeChanged) {
    State().SignSizeChanged = false;
    engine_->RebuildPreview();
  }
  // Only the preview strip is repainted, moved down by the same ShiftDown that paintEvent uses.
  update(QRectOf(PreviewRepaintArea(width())).translated(0, layout_.ShiftDown()));
}

// --- what the engine asks of the window -----------------------------------

void TMDIChild::DrawCaret(std::int32_t x, std::int32_t y, CaretColour colour) {
  // The old caret's area is repainted first; 4 by 19 pixels from (x-1, y+7) covers the painted 2
  // by 17 with a pixel to spare.
  if (caretShown_) update(QRect(caretX_ - 1, caretY_ + 7, 4, 19));
  caretX_ = x;
  caretY_ = y;
  // Only Black leaves the caret shown, so White hides it at the next paint.
  caretShown_ = colour == CaretColour::Black;
  update(QRect(caretX_ - 1, caretY_ + 7, 4, 19));
  RefreshStatus();
}

void TMDIChild::PostCaretMoved() {
  // The message goes to CurrentEditor when one is set, which may be another window, and otherwise
  // to this one; it is queued, so it runs after the current event, and the QPointer drops it if
  // that window has been deleted.
  const QPointer<TMDIChild> target = State().CurrentEditor ? State().CurrentEditor : QPointer<TMDIChild>(this);
  QMetaObject::invokeMethod(
      this,
      [target] {
        if (target) target->CaretMovedMessage();
      },
      Qt::QueuedConnection);
}

void TMDIChild::PostModeChanged() {
  const QPointer<TMDIChild> target = State().CurrentEditor ? State().CurrentEditor : QPointer<TMDIChild>(this);
  QMetaObject::invokeMethod(
      this,
      [target] {
        if (target) target->ModeChangedMessage();
      },
      Qt::QueuedConnection);
}

void TMDIChild::CaretMovedMessage() { DrawCaret(engine_->CaretX(), engine_->CaretY(), CaretColour::Black); }

void TMDIChild::ModeChangedMessage() { RefreshStatus(); }

void TMDIChild::ShowMessage(std::string_view text) { State().prompt.Show(std::string(text)); }

void TMDIChild::ShowView(const EditView& view) {
  // The view is kept, and paintEvent draws it.
  view_ = view;
  // A redraw inside the paint handler is painted by that same pass.
  if (!painting_) update(QRectOf(layout_.ViewBitmap()));
}

void TMDIChild::RefreshStatus() {
  lineColumnText_ = Format("Line: %ld  Col: %ld               ", engine_->CursorLine() + 1L, engine_->CursorColumn());
  // The count is taken before TotalLines() is read here and in UpdateScrollBar.
  engine_->CountTotalLines();
  totalsText_ = Format("Total: %ld    Total lines: %ld            ", engine_->EntryCount(), engine_->TotalLines());
  modeText_ = engine_->InsertMode() ? "| Insert        " : "| Overwrite  ";
  modifiedText_ = engine_->Modified() ? "Modified" : "";
  // This turns on the "[*]" mark that SetCaption placed in the title.
  setWindowModified(engine_->Modified());
  UpdateScrollBar();
  // The repaint runs from two pixels above the status frame to the bottom, moved down with the
  // preview.
  if (!painting_) update(0, StatusFrameArea(width()).top - 2 + layout_.ShiftDown(), width(), height());
}

// A Windows scroll bar's maximum counts the rows and its page fills the thumb;
// Qt's maximum is the last top row instead: rows 1..TotalLines - page + 1, and
// further while Page Down has put a later row on top.
void TMDIChild::UpdateScrollBar() {
  // Blocking signals stops setValue from calling ScrollToRow and moving the engine back.
  const QSignalBlocker blocker(RowScrollBar);
  const int total = std::max(engine_->TotalLines(), 1);
  // With 50 rows and a 20-row view, the page is 20 and the maximum 31; with no rows, total is
  // taken as 1 and the maximum stays 1.
  const int page = std::min(total, engine_->ViewRows());
  RowScrollBar->setPageStep(page);
  RowScrollBar->setMaximum(std::max(1, total - page + 1));
  // The top row is searched among the rows up to the cursor's; not found, the position stays.
  const auto& starts = engine_->RowStarts();
  // The search covers only the starts up to the cursor's line, clamped to the list's size.
  const auto end = starts.begin() + std::min<std::ptrdiff_t>(engine_->CursorLine() + 1, std::ssize(starts));
  const auto top = std::lower_bound(starts.begin(), end, engine_->TopIndex());
  if (top == end || *top != engine_->TopIndex()) return;
  const int position = static_cast<int>(top - starts.begin()) + 1;
  // A later top row put there by Page Down raises the maximum so the value can be shown.
  if (position > RowScrollBar->maximum()) RowScrollBar->setMaximum(position);
  RowScrollBar->setValue(position);
}

// Rows beyond 255 stay reachable: the whole row number goes to the engine.
void TMDIChild::ScrollToRow(int position) {
  // The 1-based position becomes the engine's 0-based row.
  engine_->GotoRow(position - 1);
  RefreshStatus();
}

void TMDIChild::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout is recomputed from the client size; the engine learns how wide the view is and how
  // many rows it holds, and the scroll bar range follows through RefreshStatus.
  layout_ = LayoutOfClient(width(), height());
  RowScrollBar->setGeometry(QRectOf(layout_.ScrollBar()));
  engine_->SetViewSize(layout_.viewWidth, layout_.viewRows);
  RefreshStatus();
  update();
}

// The shared preview planes show the row of the window that last drew: each
// window draws its own view and preview before it paints them.
void TMDIChild::paintEvent(QPaintEvent*) {
  {
    // While painting_ is true, ShowView and RefreshStatus queue no further updates; the rollback
    // restores the flag when the block ends.
    const QScopedValueRollback<bool> painting(painting_, true);
    engine_->Redraw(engine_->TopIndex());
  }
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // The sunken frame around the view.
  const WindowRect frame = layout_.Frame();
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(frame.left, frame.top, frame.right, frame.top);
  painter.drawLine(frame.left, frame.top, frame.left, frame.bottom);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(frame.left, frame.bottom, frame.right, frame.bottom);
  PaintEditView(painter, view_, *markers_, State().settings.Language);
  // This is the same 2 by 17 pixel rectangle that inputMethodQuery reports.
  if (caretShown_) painter.fillRect(caretX_ - 1, caretY_ + 8, 2, 17, Qt::black);

  // The preview and the status line keep their places under the view, which may have grown.
  painter.translate(0, layout_.ShiftDown());
  const Settings& settings = State().settings;
  // The preview planes are drawn at the sign's current height and width from the settings.
  PaintPreviewPanel(painter, width());
  PaintPreviewDots(painter, State().planes, settings.SignHeight, settings.SignWidth, width());

  const WindowRect status = StatusFrameArea(width());
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(status.left, status.top, status.right - status.left, status.bottom - status.top);
  painter.setPen(palette().color(QPalette::WindowText));
  // The text baseline is the fixed top of the status text plus the font's ascent.
  const int baseline = kStatusTextTop + painter.fontMetrics().ascent();
  const std::vector<int> lefts = StatusTextLefts();
  // This order matches the left edges given by StatusTextLefts.
  const std::array texts{&lineColumnText_, &totalsText_, &modeText_, &modifiedText_};
  for (std::size_t i = 0; i < texts.size(); ++i)
    painter.drawText(lefts[i], baseline, QString::fromStdString(*texts[i]));
}

// The texts keep their trailing blanks; only what is written counts for the room they take.
std::vector<int> TMDIChild::StatusTextLefts() const {
  const QFontMetrics metrics(font());
  // A field's room is the width of its text with the blanks trimmed.
  const auto room = [&](const std::string& text) {
    return metrics.horizontalAdvance(QString::fromStdString(text).trimmed());
  };
  const std::array fields{StatusField{kLineColumnTextLeft, room(lineColumnText_)},
                          StatusField{kTotalsTextLeft, room(totalsText_)}, StatusField{kModeTextLeft, room(modeText_)},
                          StatusField{kModeTextLeft, room(modifiedText_)}};  // right after the mode
  // The gap between fields is the width of three spaces, and the last edge allowed is 4 pixels
  // inside the status frame's right side.
  return StatusFieldLefts(fields, metrics.horizontalAdvance("   "), StatusFrameArea(width()).right - 4);
}
