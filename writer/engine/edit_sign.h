// The editor engine: cursor, selection, typing and row layout over one message.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/result.h"
#include "model/settings.h"
#include "model/vxm48_sign.h"
#include "preview/preview_planes.h"
#include "preview/row_layout.h"
#include "writer/engine/edit_geometry.h"
#include "writer/engine/edit_host.h"
#include "writer/engine/edit_view.h"
#include "writer/engine/entry_clipboard.h"
#include "writer/engine/undo_history.h"

// Windows virtual key codes of the key-down messages the engine knows.
inline constexpr std::uint32_t kKeyEnter = 13;
inline constexpr std::uint32_t kKeyShift = 16;
inline constexpr std::uint32_t kKeyCtrl = 17;
inline constexpr std::uint32_t kKeyEsc = 27;
inline constexpr std::uint32_t kKeySpace = 32;
inline constexpr std::uint32_t kKeyPageUp = 33;
inline constexpr std::uint32_t kKeyPageDown = 34;
inline constexpr std::uint32_t kKeyEnd = 35;
inline constexpr std::uint32_t kKeyHome = 36;
inline constexpr std::uint32_t kKeyLeft = 37;
inline constexpr std::uint32_t kKeyUp = 38;
inline constexpr std::uint32_t kKeyRight = 39;
inline constexpr std::uint32_t kKeyDown = 40;
inline constexpr std::uint32_t kKeyInsert = 45;
inline constexpr std::uint32_t kKeyDelete = 46;
inline constexpr std::uint8_t kCharBackspace = 8;

enum class KeyMessageKind { KeyDown, Character, Other };

// A keyboard message: a virtual key code, or one byte of a typed character in
// the language's code page (a double-byte character comes as two messages).
// Shift with a cursor key extends the selection; Ctrl with Left or Right moves by word.
struct KeyMessage {
  KeyMessageKind kind = KeyMessageKind::Other;
  std::uint32_t code = 0;
  bool shift = false;
  bool ctrl = false;
};

// The process-wide state every engine reads or fills.
struct EditShared {
  const Settings& settings;  // Language, SignHeight, SignWidth
  PreviewPlanes& planes;     // RedPlane and GreenPlane, rebuilt on every redraw
  EntryClipboard& clipboard;
};

struct CaretPlace {
  std::int32_t x;
  std::int32_t y;
};

// Window coordinates throughout: the view's top-left is (4, 4), rows are 32 dots;
// the view has ten rows of 640 dots until its window gives it more (SetViewSize).
// The engine is large (it holds the whole message); create it on the heap.
class EditSign {
 public:
  static constexpr std::int32_t kMaxPosition = VXM48_SIGN::kCapacity;

  EditSign(EditHost& host, EditShared shared, std::filesystem::path resourceFolder);
  EditSign(const EditSign&) = delete;
  EditSign& operator=(const EditSign&) = delete;

  const VXM48_SIGN& Model() const { return model_; }
  // The file the window names the message by: its folder (with the trailing separator) and name.
  const std::string& FolderName() const { return folderName_; }
  const std::string& FileName() const { return fileName_; }
  void SetFilePath(const std::string& path);
  // The message differs from the one last loaded or saved.
  bool Modified() const { return modified_; }
  bool InsertMode() const { return insertMode_; }
  // The selection, first and last entry (inclusive), -1 for none; the anchor a drag or Shift move started from.
  std::int32_t SelStart() const { return selStart_; }
  std::int32_t SelEnd() const { return selEnd_; }
  std::int32_t SelAnchor() const { return selAnchor_; }
  // The mouse button is up, and whether the drag since it went down selected anything.
  bool ButtonUp() const { return buttonUp_; }
  bool SelectionMade() const { return selectionMade_; }
  // The cursor's row (from 0) and column as the caret was last placed; 32 bits: a message of
  // 65,536 line breaks has 65,537 rows.
  std::int32_t CursorLine() const { return cursorLine_; }
  std::int32_t CursorColumn() const { return cursorColumn_; }
  // Rows of the message as CountTotalLines last counted them.
  std::int32_t TotalLines() const { return totalLines_; }
  std::int32_t CaretX() const { return caretX_; }
  std::int32_t CaretY() const { return caretY_; }
  // The first entry of the top row of the view, and the cursor's place counted from it.
  std::int32_t TopIndex() const { return topIndex_; }
  std::int32_t CursorOffset() const { return cursorOffset_; }
  const EditView& ViewBitmap() const { return viewBitmap_; }  // the view after the last Redraw
  // Row starts of the whole message after the last layout, one per row (see RowLayout).
  const std::vector<std::int32_t>& RowStarts() const { return layout_.Starts(); }
  std::int32_t EntryCount() const { return model_.Count(); }
  // Cursor position: the cursor stands before this entry.
  std::int32_t CursorPosition() const { return topIndex_ + cursorOffset_; }
  // Shows the view from the row that starts at entry top with the cursor offset entries after it, then
  // places the caret as RefreshCaret does: both kept inside the message, and the cursor inside the view.
  void PlaceCursor(std::int32_t top, std::int32_t offset);

  // The view's size: dots in a row (where entries wrap) and rows shown. The message is laid
  // out anew and the cursor kept in the view.
  void SetViewSize(std::int32_t width, std::int32_t rows);
  std::int32_t ViewWidth() const { return viewWidth_; }
  std::int32_t ViewRows() const { return viewRows_; }

  // The keyboard hook: key-down and character messages; true when consumed.
  bool HandleKeyMessage(const KeyMessage& message);

  void MouseDown(std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x, std::int32_t y);
  void MouseUp(std::int32_t x, std::int32_t y);
  void WheelDown();
  void WheelUp();

  // Stores one entry at the cursor (insert or overwrite), then caret, redraw, post.
  void TypeEntry(const MessageEntry& entry);
  // One code entry from four decimal digits ("2007") at the cursor.
  void InsertCode(std::string_view codeText);

  void SelectAll();
  // Selects entries first to last (inclusive), as Select All does the whole message.
  void Select(std::int32_t first, std::int32_t last);
  void ClearSelection();
  void DeleteSelection();

  // The entry clipboard.
  void CopyEntries();
  void CutEntries();
  void PasteEntries();
  // The system clipboard's side: the selection as text (empty without one), and
  // text inserted at the cursor as entries.
  std::string SelectionText() const;
  void PasteText(std::string_view text);

  void CursorToTop();
  void CursorToBottom();
  void GotoRow(std::int32_t row);

  void Redraw(std::int32_t first);
  void RefreshCaret();
  CaretPlace ComputeCaret(std::int32_t offset, std::int32_t top, bool keepOnRow);
  // Rebuilds the preview planes from the cursor's row (Redraw does it too).
  void RebuildPreview();

  // Loads a message file, which then counts as unchanged; a failed read leaves the message as it was and says why.
  Status LoadFile(const std::filesystem::path& path);
  // Saves the message: a successful save clears Modified, a failed one sets it (the file does not hold the message).
  Status SaveFile(const std::filesystem::path& path);
  // Writes a picture record into slot and marks the slot in use (its code entry follows by InsertCode).
  void SetPicture(int slot, const PictureRecord& record);

  // Takes back the last edit step, or does the last undone one again; the
  // cursor returns to where the step began (undo) or ended (redo).
  void Undo();
  void Redo();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  const UndoHistory& History() const { return history_; }

  // The line (from 1) and column (from 0) the status line shows with the cursor before entry position.
  struct LineAndColumn {
    std::int32_t line;
    std::int32_t column;
  };
  LineAndColumn LineAndColumnAt(std::int32_t position) const;

  // Rows of the message for the status line: trailing line breaks count no rows.
  std::int32_t CountTotalLines();

 private:
  struct Place {
    std::int32_t row;
    std::int32_t x;
    bool kept = false;  // kept at the end of the row above its entry
  };
  // The cursor's row in the view (0 = top row) and its column on that row.
  struct ViewSpot {
    std::int32_t row;
    std::int32_t column;
  };
  class EditScope;

  bool Chinese() const { return IsChineseLanguage(shared_.settings.Language); }
  void Normalise();
  void SnapTop();
  void Changed(std::int32_t at, std::int32_t removed, std::int32_t inserted);
  // Every change of the entries goes through these three, which keep rows and picture uses current.
  bool InsertAt(std::int32_t at, const MessageEntry& entry);
  std::int32_t InsertAt(std::int32_t at, std::span<const MessageEntry> entries);
  void ReplaceAt(std::int32_t at, const MessageEntry& entry);
  bool RemoveAt(std::int32_t at, std::int32_t count);
  void CountPictureUses(std::int32_t first, std::int32_t end, int sign);
  // SetPicture inside an edit already begun.
  void StorePicture(int slot, const PictureRecord& record);
  // The slot that shows record here for a pasted code of copiedSlot: that slot when it holds the
  // record or is free (the record is stored there), else one that holds it, else the lowest free
  // one (stored there); none when every slot holds another picture.
  std::optional<int> SlotForPicture(int copiedSlot, const PictureRecord& record);
  void ApplyPictureFlags();

  Place Locate(std::int32_t position, bool keepOnRow) const;
  std::int32_t RowWidth(std::int32_t row) const;
  std::int32_t TopRow() const { return layout_.RowOf(topIndex_); }
  // Start of row; the entry count for the row after a full last row, where only the caret goes.
  std::int32_t RowStart(std::int32_t row) const { return row < layout_.Rows() ? RowStarts()[row] : model_.Count(); }
  std::int32_t CursorRow() const;
  std::int32_t RowEndPosition(std::int32_t row) const;
  // The last position whose entry is drawn on row: before its line break, before the entry that is
  // last on a wrapped row, or the end of the message on the last row.
  std::int32_t LastPositionOnRow(std::int32_t row) const;
  bool CursorVisible(bool keepOnRow = false) const;
  void ScrollDownOneRow();
  void ScrollUpOneRow();
  // Scrolls the fewest rows that bring the cursor's row into the view.
  void ScrollCursorIntoView(bool keepOnRow);
  ViewSpot CursorSpot() const;
  // After the view moved on its own (Page Up, the scroll bar): a cursor left outside
  // the view goes to the same view row and column.
  void KeepCursorOnView(const ViewSpot& spot);
  void MoveCursorTo(std::int32_t position);
  CursorMark Mark() const { return {topIndex_, cursorOffset_}; }
  void ApplyChanges(const UndoStep& step, bool undo);
  void TakeBackOrRedo(bool undo);
  std::optional<std::pair<std::int32_t, std::int32_t>> SelectedRange() const;

  // Stores one typed entry; keepOnRow: the caret may stay at the end of the row the entry filled.
  bool StoreTyped(const MessageEntry& entry, bool keepOnRow = false);
  void InsertSequence(std::span<const MessageEntry> entries);
  void RemoveSelected(std::int32_t first, std::int32_t last);
  void Finish(bool keepOnRow);
  void Post();
  void ShowCaretNow();

  bool HandleKeyDown(const KeyMessage& message);
  // Page Up, Page Down, End, Home and the arrows: the cursor moves, by word with Ctrl; with
  // Shift the selection runs from its anchor to the cursor, without it the selection goes.
  bool MoveByKey(const KeyMessage& message);
  bool MoveCursorByKey(std::uint32_t key);
  // Where a Shift move starts its selection from: the selection's anchor, the end of a selection
  // away from the cursor, or the cursor.
  std::int32_t SelectionAnchor() const;
  void SelectFromAnchor(std::int32_t anchor);
  void MoveByWord(bool forward);
  void HandleCharacter(std::uint8_t byte);
  void Enter();
  void PageDown();
  void PageUp();
  void MoveUpOneRow();
  bool MoveDownOneRow();

  std::optional<std::int32_t> HitTest(std::int32_t x, std::int32_t y);
  bool DragTo(std::int32_t x, std::int32_t y);
  void DrawView(std::int32_t first);
  const std::string& MarkerPath(int code);

  // Reports entries of an unknown kind and codes without a marker once, after a load.
  void ReportDamage();

  EditHost& host_;
  EditShared shared_;
  VXM48_SIGN model_;
  std::string folderName_;
  std::string fileName_;
  std::int32_t selAnchor_ = -1;
  std::int32_t selStart_ = -1;
  std::int32_t selEnd_ = -1;
  bool buttonUp_ = true;
  bool selectionMade_ = false;
  bool modified_ = false;
  bool expectLead_ = true;     // the next typed byte starts a character (a double-byte one takes two)
  std::uint8_t leadByte_ = 0;  // the first byte of the double-byte character being typed
  std::int32_t cursorLine_ = 0;
  std::int32_t cursorColumn_ = 0;
  std::int32_t totalLines_ = 0;
  std::int32_t caretX_ = 4;
  std::int32_t caretY_ = 4;
  bool insertMode_ = true;
  std::int32_t topIndex_ = 0;  // always the first entry of a row
  std::int32_t cursorOffset_ = 0;
  EditView viewBitmap_;
  std::int32_t viewWidth_ = kViewWidth;
  std::int32_t viewRows_ = kViewRows;
  std::filesystem::path resourceFolder_;
  RowLayout layout_;
  UndoHistory history_;
  CaretPlace drawnCaret_{4, 4};  // where the window last drew the caret black
  bool caretKept_ = false;       // the caret stands at the end of the row above the cursor's entry
  // How many code entries name each picture slot, kept edit by edit so that a
  // redraw sets the picture flags without walking the whole message.
  std::array<std::int32_t, kPictureSlots> pictureUses_{};
  std::unordered_map<int, std::string> markerPaths_;  // code -> marker file, empty for no range
};

// Records what the edits between its construction and destruction change, as one undo step.
class EditSign::EditScope {
 public:
  EditScope(EditSign& engine, EditGroup group) : engine_(engine) { engine_.history_.Begin(group, engine_.Mark()); }
  ~EditScope() { engine_.history_.End(engine_.Mark()); }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  EditSign& engine_;
};
