// The editor engine's core: cursor bookkeeping, caret placement, typing, redraw and files.
#include "writer/engine/edit_sign.h"

#include <algorithm>

#include "model/message_file.h"
#include "preview/preview.h"
#include "writer/engine/code_marker_path.h"
#include "writer/engine/edit_geometry.h"
#include "writer/engine/view_layout.h"

EditSign::EditSign(EditHost& host, EditShared shared, std::filesystem::path resourceFolder)
    : host_(host), shared_(shared), resourceFolder_(std::move(resourceFolder)) {
  // The layout is built here so that RowStarts and RowOf can be used before anything else runs;
  // Normalise only rebuilds it when the language or the view width has changed.
  layout_.Rebuild(model_, Chinese(), viewWidth_);
  viewBitmap_.lineBreakMarkPath = LineBreakMarkPath(resourceFolder_).string();
}

// ---- Bookkeeping ----

void EditSign::Normalise() {
  // Rebuild only on a language or width change; entry edits update the layout through Changed. The
  // clamps keep the cursor inside the message: with 10 entries, top 12 and offset 3 become top 10
  // and offset 0.
  if (layout_.Chinese() != Chinese() || layout_.Width() != viewWidth_) layout_.Rebuild(model_, Chinese(), viewWidth_);
  const std::int32_t count = model_.Count();
  topIndex_ = std::clamp(topIndex_, 0, count);
  cursorOffset_ = std::clamp(cursorOffset_, 0, count - topIndex_);
  SnapTop();
}

void EditSign::SnapTop() {
  // Moves top back to the start of its row and adds the difference to the offset, so
  // CursorPosition stays the same. Example: rows start at 0, 20 and 40, and top is 25; top becomes
  // 20 and the offset grows by 5.
  const std::int32_t start = RowStarts()[layout_.RowOf(topIndex_)];
  if (start != topIndex_) {
    cursorOffset_ += topIndex_ - start;
    topIndex_ = start;
  }
}

void EditSign::Changed(std::int32_t at, std::int32_t removed, std::int32_t inserted) {
  // An edit can shift row starts, so topIndex_ may now fall inside a row; SnapTop puts it back on
  // a row start.
  layout_.Update(model_, Chinese(), at, removed, inserted);
  SnapTop();
}

void EditSign::CountPictureUses(std::int32_t first, std::int32_t end, int sign) {
  for (std::int32_t i = first; i < end; ++i) {
    // A sign of +1 counts the codes in [first, end), and -1 removes them. Entries that name no
    // slot are skipped.
    if (const std::optional<int> slot = PictureSlotOf(model_.Entry(i))) pictureUses_[*slot] += sign;
  }
}

// The same flags as the model's RecountPictures gives: in use exactly while a code names the slot.
void EditSign::ApplyPictureFlags() {
  // A slot that StorePicture marked in use, but that no placed code names, is cleared here at the
  // next redraw.
  for (int slot = 0; slot < kPictureSlots; ++slot) model_.SetPictureFlag(slot, pictureUses_[slot] > 0 ? kSlotInUse : 0);
}

bool EditSign::InsertAt(std::int32_t at, const MessageEntry& entry) {
  // True only when the model stored the entry.
  return InsertAt(at, std::span<const MessageEntry>(&entry, 1)) == 1;
}

std::int32_t EditSign::InsertAt(std::int32_t at, std::span<const MessageEntry> entries) {
  // Positions at or beyond the capacity store nothing. The model may store fewer entries than
  // given, so only the stored prefix is recorded, counted and laid out.
  if (at >= kMaxPosition) return 0;
  const std::int32_t stored = model_.InsertEntries(at, entries);
  if (stored > 0) {
    history_.RecordEntries(at, {}, entries.first(static_cast<std::size_t>(stored)));
    CountPictureUses(at, at + stored, 1);
    Changed(at, 0, stored);
  }
  return stored;
}

void EditSign::ReplaceAt(std::int32_t at, const MessageEntry& entry) {
  // The old entry is recorded before SetEntry overwrites it. Its picture use is removed first and
  // the new entry's use is added afterwards, so a code replaced by another code moves its count.
  // The caller must make sure at < Count, as StoreTyped does.
  history_.RecordEntries(at, model_.Entries().subspan(static_cast<std::size_t>(at), 1), std::span(&entry, 1));
  CountPictureUses(at, at + 1, -1);
  model_.SetEntry(at, entry);
  CountPictureUses(at, at + 1, 1);
  Changed(at, 1, 1);
}

bool EditSign::RemoveAt(std::int32_t at, std::int32_t count) {
  // An empty or out-of-range removal changes nothing and returns false. The entries are recorded
  // before DeleteEntries, while the subspan still refers to them.
  if (at < 0 || count < 1 || at + count > model_.Count()) return false;
  history_.RecordEntries(at, model_.Entries().subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(count)),
                         {});
  CountPictureUses(at, at + count, -1);
  model_.DeleteEntries(at, count);
  Changed(at, count, 0);
  return true;
}

void EditSign::PlaceCursor(std::int32_t top, std::int32_t offset) {
  // These values are not checked here; the Normalise inside RefreshCaret clamps them.
  topIndex_ = top;
  cursorOffset_ = offset;
  RefreshCaret();
}

void EditSign::SetFilePath(const std::string& path) {
  // Only '/' separates. "a/b/c.msg" gives the folder "a/b/" and the name "c.msg"; a path with no
  // slash gives an empty folder.
  const std::size_t slash = path.find_last_of('/');
  folderName_ = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  fileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---- Rows and places ----

std::int32_t EditSign::RowWidth(std::int32_t row) const {
  std::int32_t width = 0;
  const std::int32_t end = layout_.RowEnd(row, model_.Count());
  // The width is the sum of the entry widths from the row's start to its end, line breaks
  // included.
  for (std::int32_t i = RowStarts()[row]; i < end; ++i) width += EntryWidth(model_.Entry(i), Chinese());
  return width;
}

EditSign::Place EditSign::Locate(std::int32_t position, bool keepOnRow) const {
  const std::int32_t count = model_.Count();
  const std::int32_t row = layout_.RowOf(position);
  const std::int32_t start = RowStarts()[row];
  if (position < count) {
    // After the last entry of a wrapped row, while that row is in the view.
    if (keepOnRow && row > TopRow() && position == start && !model_.Entry(position - 1).Is(EntryKind::LineBreak)) {
      return {row - 1, RowWidth(row - 1), true};
    }
    std::int32_t x = 0;
    for (std::int32_t i = start; i < position; ++i) x += EntryWidth(model_.Entry(i), Chinese());
    return {row, x};
  }
  // This case is reached when the last row has no entries.
  if (start == count) return {row, 0};  // empty message, or after a trailing line break
  const std::int32_t x = RowWidth(row);
  // At the end of a full row the next typed entry would start the next row.
  if (x + kCharacterWidth <= viewWidth_) return {row, x};
  if (keepOnRow) return {row, x, true};
  return {row + 1, 0};
}

std::int32_t EditSign::CursorRow() const {
  // The row the caret shows: a caret kept at the end of a wrapped row belongs to that row.
  const std::int32_t position = CursorPosition();
  const Place kept = Locate(position, true);
  // The kept row is used only when the caret was last placed on it; otherwise the row where the
  // entry itself starts is used.
  return cursorLine_ == kept.row ? kept.row : Locate(position, false).row;
}

std::int32_t EditSign::RowEndPosition(std::int32_t row) const {
  const std::int32_t end = layout_.RowEnd(row, model_.Count());
  // On a row that ends in a line break, the end is the position before the break, so End never
  // moves the cursor past it.
  if (end > RowStarts()[row] && model_.Entry(end - 1).Is(EntryKind::LineBreak)) return end - 1;
  return end;
}

std::int32_t EditSign::LastPositionOnRow(std::int32_t row) const {
  if (row + 1 >= layout_.Rows()) return model_.Count();
  return RowStarts()[row + 1] - 1;
}

bool EditSign::CursorVisible(bool keepOnRow) const {
  // The number of rows from the top row to the cursor's row; the cursor is visible when this is
  // between 0 and viewRows_ - 1.
  const std::int32_t rows = Locate(CursorPosition(), keepOnRow).row - TopRow();
  return rows >= 0 && rows < viewRows_;
}

void EditSign::ScrollDownOneRow() {
  const std::int32_t next = TopRow() + 1;
  if (next >= layout_.Rows()) return;
  const std::int32_t start = RowStarts()[next];
  // The offset shrinks by as many entries as the top advances, so the cursor position is kept.
  // This does nothing when the top row is the last row.
  cursorOffset_ -= start - topIndex_;
  topIndex_ = start;
}

void EditSign::ScrollUpOneRow() {
  const std::int32_t previous = TopRow() - 1;
  if (previous < 0) return;
  const std::int32_t start = RowStarts()[previous];
  cursorOffset_ += topIndex_ - start;
  topIndex_ = start;
}

void EditSign::ScrollCursorIntoView(bool keepOnRow) {
  const std::int32_t row = Locate(CursorPosition(), keepOnRow).row;
  std::int32_t top = TopRow();
  // Above the view the cursor's row becomes the top row; below it, the bottom row.
  if (row < top) {
    top = row;
  } else if (row - top >= viewRows_) {
    // The cursor's row becomes the bottom row. Example: with 10 view rows and the cursor on row
    // 15, the top row becomes 6.
    top = std::min(row - (viewRows_ - 1), layout_.Rows() - 1);
  } else {
    return;
  }
  const std::int32_t start = RowStarts()[top];
  cursorOffset_ -= start - topIndex_;
  topIndex_ = start;
}

EditSign::ViewSpot EditSign::CursorSpot() const {
  const std::int32_t row = Locate(CursorPosition(), false).row;
  // The row is clamped into the view. RowStart gives the entry count for the row after a full last
  // row, so the column is still measured there.
  return {std::clamp(row - TopRow(), 0, viewRows_ - 1), CursorPosition() - RowStart(row)};
}

void EditSign::KeepCursorOnView(const ViewSpot& spot) {
  // This only acts when the cursor is outside the view.
  if (CursorVisible()) return;
  const std::int32_t row = std::min(TopRow() + spot.row, layout_.Rows() - 1);
  // The column is capped at LastPositionOnRow, so the cursor never passes a line break onto the
  // next row. Example: rows start at 40 and 52, and the spot column is 30; the target becomes
  // min(70, 51) = 51.
  const std::int32_t target = std::min(RowStarts()[row] + std::max(spot.column, 0), LastPositionOnRow(row));
  cursorOffset_ = target - topIndex_;
}

void EditSign::MoveCursorTo(std::int32_t position) {
  // The top moves only when the position is above it. A position below the view is brought into
  // the view later by Finish.
  if (position < topIndex_) topIndex_ = RowStarts()[layout_.RowOf(position)];
  cursorOffset_ = position - topIndex_;
}

// ---- Caret, drawing and notification ----

CaretPlace EditSign::ComputeCaret(std::int32_t offset, std::int32_t top, bool keepOnRow) {
  const std::int32_t count = model_.Count();
  // Only the caret fields are set here; topIndex_ and cursorOffset_ are left unchanged.
  top = std::clamp(top, 0, count);
  // Summed in 64 bits: any offset a caller passes is clamped, never overflowed.
  const auto position = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{top} + std::max<std::int64_t>(offset, 0), 0, count));
  const Place place = Locate(position, keepOnRow);
  caretKept_ = place.kept;
  cursorLine_ = place.row;
  // The row past the last layout row has no start, so its column is 0.
  cursorColumn_ = place.row < layout_.Rows() ? std::max(position - RowStarts()[place.row], 0) : 0;
  caretX_ = kViewLeft + place.x;
  // y is measured from the top row and floored at 0. A place two rows below the top row gets
  // kViewTop plus two row heights.
  caretY_ = kViewTop + kRowHeight * std::max(place.row - layout_.RowOf(top), 0);
  return {caretX_, caretY_};
}

void EditSign::Post() {
  // The old caret is erased in white only when it moves. The black caret is drawn later, when the
  // window handles the posted message.
  if (drawnCaret_.x != caretX_ || drawnCaret_.y != caretY_) {
    host_.DrawCaret(drawnCaret_.x, drawnCaret_.y, CaretColour::White);
    drawnCaret_ = {caretX_, caretY_};
  }
  host_.PostCaretMoved();
}

// Erases the old caret and draws the new one at once, without a posted message.
void EditSign::ShowCaretNow() {
  // Unlike Post, this draws the black caret at once.
  if (drawnCaret_.x != caretX_ || drawnCaret_.y != caretY_) {
    host_.DrawCaret(drawnCaret_.x, drawnCaret_.y, CaretColour::White);
  }
  host_.DrawCaret(caretX_, caretY_, CaretColour::Black);
  drawnCaret_ = {caretX_, caretY_};
}

void EditSign::Finish(bool keepOnRow) {
  // Whatever the operation, the caret ends inside the view.
  ScrollCursorIntoView(keepOnRow);
  ComputeCaret(cursorOffset_, topIndex_, keepOnRow);
  Redraw(topIndex_);
  Post();
}

void EditSign::SetViewSize(std::int32_t width, std::int32_t rows) {
  // A row is at least kCodeWidth wide, so one code entry always fits, and at least one row is
  // shown. An unchanged size returns without a redraw.
  width = std::max(width, kCodeWidth);
  rows = std::max(rows, 1);
  if (width == viewWidth_ && rows == viewRows_) return;
  viewWidth_ = width;
  viewRows_ = rows;
  Normalise();
  // Passing caretKept_ lets a caret that was kept at a row end stay there after the layout
  // changes.
  Finish(caretKept_);
}

void EditSign::RefreshCaret() {
  Normalise();
  Finish(false);
}

void EditSign::RebuildPreview() {
  const std::int32_t row = CursorRow();
  const std::int32_t count = model_.Count();
  // The preview covers only the cursor's row. For the row past the last one, the range is empty
  // (count to count).
  const std::int32_t first = row < layout_.Rows() ? RowStarts()[row] : count;
  const std::int32_t end = row < layout_.Rows() ? layout_.RowEnd(row, count) : count;
  // Entries of an unknown kind were reported at the load; the preview skips them.
  (void)BuildPreview(model_, first, end, shared_.settings, shared_.planes);
}

void EditSign::Redraw(std::int32_t first) {
  // An out-of-range first falls back to 0. The picture flags must be set before the preview is
  // built and the view is drawn, because both read them.
  if (first < 0 || first > model_.Count()) first = 0;
  Normalise();
  ApplyPictureFlags();
  RebuildPreview();
  CountTotalLines();
  DrawView(first);
  host_.ShowView(viewBitmap_);
}

void EditSign::DrawView(std::int32_t first) {
  const EditorLayout layout{viewWidth_, viewRows_};
  viewBitmap_.width = layout.ViewBitmap().Width();
  viewBitmap_.height = layout.ViewBitmap().Height();
  viewBitmap_.firstEntry = first;
  // endEntry ends one past the last drawn entry; it equals first when nothing is drawn.
  viewBitmap_.endEntry = first;
  viewBitmap_.cells.clear();
  const auto selected = SelectedRange();
  for (const PlacedEntry& placed : LayOutView(model_, Chinese(), first, viewWidth_, viewRows_)) {
    const MessageEntry& entry = model_.Entry(placed.index);
    ViewCell cell;
    cell.entryIndex = placed.index;
    cell.x = placed.x;
    cell.y = kRowHeight * placed.row;
    cell.width = placed.width;
    cell.height = kCellHeight;
    // The selection range is inclusive at both ends.
    cell.selected = selected && placed.index >= selected->first && placed.index <= selected->second;
    if (entry.Is(EntryKind::Character)) {
      cell.bytes = {entry.content[0], 0};
      cell.byteCount = 1;
    } else if (entry.Is(EntryKind::DoubleByte)) {
      cell.bytes = {entry.content[0], entry.content[1]};
      // In a language that is not Chinese, a double-byte entry is drawn from its first byte only.
      cell.byteCount = Chinese() ? 2 : 1;
    } else if (entry.Is(EntryKind::Code)) {
      cell.content = CellContent::Code;
      const std::optional<int> code = CodeNumberOf(entry);
      // A code with no number gets -1 and no marker path, so it is drawn as an empty cell.
      cell.code = code.value_or(-1);
      cell.markerPath = code ? MarkerPath(*code) : std::string();
    } else if (entry.Is(EntryKind::LineBreak)) {
      cell.content = CellContent::LineBreak;
      cell.width = kLineBreakMarkWidth;
    } else {
      cell.content = CellContent::Unknown;
    }
    viewBitmap_.cells.push_back(std::move(cell));
    viewBitmap_.endEntry = placed.index + 1;
  }
}

const std::string& EditSign::MarkerPath(int code) {
  // Each code is looked up once. A code without a marker keeps an empty string, so later calls do
  // not search again. The returned reference stays valid, because unordered_map keeps its elements
  // in place when it rehashes.
  auto [it, added] = markerPaths_.try_emplace(code);
  if (added) {
    const auto path = CodeMarkerPath(resourceFolder_, code);
    if (path) it->second = path->string();
  }
  return it->second;
}

// ---- Typing ----

bool EditSign::StoreTyped(const MessageEntry& entry, bool keepOnRow) {
  const std::int32_t position = CursorPosition();
  if (insertMode_) {
    // Insert mode fails at capacity. In overwrite mode, the end of the message has no entry to
    // replace, so nothing is stored.
    if (!InsertAt(position, entry)) return false;
  } else {
    if (position >= model_.Count()) return false;
    ReplaceAt(position, entry);
  }
  ++cursorOffset_;
  // Typing moves the cursor one entry forward; when that entry goes past the bottom row, the view
  // scrolls down one row.
  if (!CursorVisible(keepOnRow)) ScrollDownOneRow();
  modified_ = true;
  return true;
}

void EditSign::TypeEntry(const MessageEntry& entry) {
  Normalise();
  // The scope closes when this method returns, after Finish, so the step's end mark holds the top
  // and offset after scrolling.
  const EditScope scope(*this, EditGroup::Single);
  StoreTyped(entry);
  Finish(false);
}

void EditSign::InsertCode(std::string_view codeText) { TypeEntry(MakeCodeEntry(codeText)); }

void EditSign::InsertSequence(std::span<const MessageEntry> entries) {
  const std::int32_t position = CursorPosition();
  // The cursor moves past only the entries actually stored. Finish runs even when nothing was
  // stored.
  const std::int32_t stored = InsertAt(position, entries);
  if (stored > 0) {
    cursorOffset_ += stored;
    modified_ = true;
  }
  Finish(false);
}

// ---- Status ----

std::int32_t EditSign::CountTotalLines() {
  // Every row start beyond row 0 is a wrap or a line break; line breaks with no
  // character or code after them add no rows.
  std::int32_t trailingBreaks = 0;
  // The loop walks back from the end and stops at the first character, double-byte or code entry.
  // Line breaks after it are counted, and other kinds are passed over without counting.
  for (std::int32_t i = model_.Count() - 1; i >= 0; --i) {
    const MessageEntry& entry = model_.Entry(i);
    if (entry.Is(EntryKind::Character) || entry.Is(EntryKind::DoubleByte) || entry.Is(EntryKind::Code)) break;
    if (entry.Is(EntryKind::LineBreak)) ++trailingBreaks;
  }
  totalLines_ = layout_.Rows() - trailingBreaks;
  return totalLines_;
}

EditSign::LineAndColumn EditSign::LineAndColumnAt(std::int32_t position) const {
  // Only the row lookup uses the clamped position; the column is floored at 0.
  const std::int32_t row = layout_.RowOf(std::clamp(position, 0, model_.Count()));
  return {row + 1, std::max(position - RowStarts()[row], 0)};
}

// ---- Files and pictures ----

Status EditSign::LoadFile(const std::filesystem::path& path) {
  Status loaded = TryLoadMessageFile(model_, path);
  // The layout, picture counts, selection and cursor are reset even when the load is refused, so
  // they match whatever message the model now holds.
  layout_.Rebuild(model_, Chinese(), viewWidth_);
  pictureUses_.fill(0);
  CountPictureUses(0, model_.Count(), 1);
  selAnchor_ = selStart_ = selEnd_ = -1;
  buttonUp_ = true;
  selectionMade_ = false;
  topIndex_ = cursorOffset_ = 0;
  // A refused file leaves the message, and so its history and changed mark, as they were.
  if (loaded) {
    history_.Clear();
    modified_ = false;
  }
  // The caret is computed before Redraw, so CursorRow and the preview see a fresh caret row.
  ComputeCaret(0, 0, false);
  Redraw(0);
  Post();
  if (loaded) ReportDamage();
  return loaded;
}

void EditSign::ReportDamage() {
  const auto unknown = static_cast<long>(layout_.Unknown().size());
  if (unknown > 0) {
    host_.ShowMessage(std::string(kDrawKindMessage) + "\n" + std::to_string(unknown) +
                      (unknown == 1 ? " entry of an unknown kind is shown as a box and saved unchanged."
                                    : " entries of an unknown kind are shown as boxes and saved unchanged."));
  }
  long unmarked = 0;
  for (const MessageEntry& entry : model_.Entries()) {
    if (!entry.Is(EntryKind::Code)) continue;
    const std::optional<int> code = CodeNumberOf(entry);
    // This count covers codes with no number and codes whose marker lookup came back empty;
    // MarkerPath caches each lookup.
    if (!code || MarkerPath(*code).empty()) ++unmarked;
  }
  if (unmarked > 0) {
    host_.ShowMessage(std::string(kMarkerRangeMessage) + "\n" + std::to_string(unmarked) +
                      (unmarked == 1 ? " code has no marker and is shown as an empty cell."
                                     : " codes have no marker and are shown as empty cells."));
  }
}

Status EditSign::SaveFile(const std::filesystem::path& path) {
  Status saved = TrySaveMessageFile(model_, path);
  // A failed save keeps the message marked, so that it is not lost unnoticed.
  modified_ = !saved;
  // MarkSaved lets AtSavedState later tell whether undo or redo has returned to the saved message.
  if (saved) history_.MarkSaved();
  return saved;
}

void EditSign::SetPicture(int slot, const PictureRecord& record) {
  // A slot out of range is ignored. The scope makes the store one undo step.
  if (slot < 0 || slot >= kPictureSlots) return;
  const EditScope scope(*this, EditGroup::Picture);
  StorePicture(slot, record);
}

void EditSign::StorePicture(int slot, const PictureRecord& record) {
  // The flag and record are kept both before and after the change, so undo and redo restore both.
  PictureChange change{slot, model_.PictureFlag(slot), kSlotInUse, model_.Picture(slot), record};
  history_.RecordPicture(change);
  model_.Picture(slot) = record;
  model_.SetPictureFlag(slot, kSlotInUse);  // the next redraw frees the slot again unless its code is placed
}

std::optional<int> EditSign::SlotForPicture(int copiedSlot, const PictureRecord& record) {
  // The checks run in order: the copied slot already holding the record, the copied slot when it
  // is free, any slot holding the record, then a free slot. The result is nullopt when none is
  // found.
  if (model_.SlotInUse(copiedSlot) && model_.Picture(copiedSlot) == record) return copiedSlot;
  if (!model_.SlotInUse(copiedSlot)) {
    StorePicture(copiedSlot, record);  // a picture moved by cut and paste keeps its letter
    return copiedSlot;
  }
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (model_.SlotInUse(slot) && model_.Picture(slot) == record) return slot;
  }
  const std::optional<int> free = model_.FindFreePictureSlot();
  if (free) StorePicture(*free, record);
  return free;
}

// ---- Undo and redo ----

void EditSign::ApplyChanges(const UndoStep& step, bool undo) {
  const auto apply = [this](const EntryChange& change, std::span<const MessageEntry> gone,
                            std::span<const MessageEntry> back) {
    // Each change removes the entries that went in and inserts the ones it brings back, both at
    // the same position. When the removal is empty, RemoveAt changes nothing.
    RemoveAt(change.at, static_cast<std::int32_t>(gone.size()));
    InsertAt(change.at, back);
  };
  if (undo) {
    // Undo walks the changes from last to first and swaps inserted with removed, because each
    // later change was made on the entries the earlier ones left.
    for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) apply(*it, it->inserted, it->removed);
    for (auto it = step.pictures.rbegin(); it != step.pictures.rend(); ++it) {
      model_.Picture(it->slot) = it->before;
      model_.SetPictureFlag(it->slot, it->flagBefore);
    }
  } else {
    for (const EntryChange& change : step.entries) apply(change, change.removed, change.inserted);
    for (const PictureChange& change : step.pictures) {
      model_.Picture(change.slot) = change.after;
      model_.SetPictureFlag(change.slot, change.flagAfter);
    }
  }
  const CursorMark& mark = undo ? step.before : step.after;
  // These values are not clamped here; the Normalise that follows in TakeBackOrRedo clamps them.
  topIndex_ = mark.top;
  cursorOffset_ = mark.offset;
}

void EditSign::Undo() { TakeBackOrRedo(true); }

void EditSign::Redo() { TakeBackOrRedo(false); }

void EditSign::TakeBackOrRedo(bool undo) {
  Normalise();
  // Selection indexes would no longer match the entries after the step is applied.
  ClearSelection();
  if (const UndoStep* step = undo ? history_.TakeUndo() : history_.TakeRedo()) {
    ApplyChanges(*step, undo);
    // Undoing or redoing back to the saved state clears the modified mark.
    modified_ = !history_.AtSavedState();
  }
  // Caret placement and redraw still run when there was no step to take.
  Normalise();
  Finish(false);
}
