// The editor engine's selection, clipboards and jumps through the message.
#include <algorithm>

#include "writer/engine/edit_geometry.h"
#include "writer/engine/edit_sign.h"
#include "writer/engine/entry_text.h"

std::optional<std::pair<std::int32_t, std::int32_t>> EditSign::SelectedRange() const {
  if (selStart_ < 0 || selEnd_ < 0) return std::nullopt;
  const std::int32_t last = std::min(selEnd_, model_.Count() - 1);
  if (selStart_ > last) return std::nullopt;
  return std::make_pair(selStart_, last);
}

void EditSign::SelectAll() {
  Normalise();
  history_.Seal();
  if (model_.Count() < 1) return;
  selAnchor_ = -1;  // no drag: a Shift move grows or shrinks it at the cursor's end
  selStart_ = 0;
  selEnd_ = model_.Count() - 1;
  buttonUp_ = true;
  selectionMade_ = false;
  topIndex_ = cursorOffset_ = 0;
  ComputeCaret(0, 0, false);
  Redraw(0);
  Post();
}

void EditSign::Select(std::int32_t first, std::int32_t last) {
  Normalise();
  history_.Seal();
  selAnchor_ = -1;
  selStart_ = first;
  selEnd_ = last;
  buttonUp_ = true;
  selectionMade_ = false;
  Redraw(topIndex_);
}

std::int32_t EditSign::SelectionAnchor() const {
  const std::int32_t position = CursorPosition();
  const auto range = SelectedRange();
  if (!range) return position;
  if (selAnchor_ >= 0) return selAnchor_;
  // Select All names no anchor: the selection grows or shrinks at the cursor's end.
  return position <= range->first ? range->second + 1 : range->first;
}

void EditSign::SelectFromAnchor(std::int32_t anchor) {
  const std::int32_t position = CursorPosition();
  selAnchor_ = anchor;
  buttonUp_ = true;
  selectionMade_ = false;
  // The entries between the anchor and the cursor, as a drag selects them; none when they meet.
  selStart_ = anchor == position ? -1 : std::min(anchor, position);
  selEnd_ = anchor == position ? -1 : std::max(anchor, position) - 1;
  Redraw(topIndex_);
}

void EditSign::ClearSelection() {
  if (selStart_ == -1 && selEnd_ == -1) return;
  selAnchor_ = selStart_ = selEnd_ = -1;
  buttonUp_ = true;
  selectionMade_ = false;
}

void EditSign::RemoveSelected(std::int32_t first, std::int32_t last) {
  MoveCursorTo(first);
  const std::int32_t removed = last - first + 1;
  RemoveAt(first, removed);
  ClearSelection();
  modified_ = true;
  Finish(false);
}

void EditSign::DeleteSelection() {
  Normalise();
  const auto range = SelectedRange();
  if (!range) return;
  const EditScope scope(*this, EditGroup::Single);
  RemoveSelected(range->first, range->second);
}

void EditSign::CopyEntries() {
  const auto range = SelectedRange();
  if (!range) return;
  shared_.clipboard.Assign(model_.Entries().subspan(range->first, range->second - range->first + 1), model_);
}

void EditSign::CutEntries() {
  Normalise();
  const auto range = SelectedRange();
  if (!range) return;
  CopyEntries();
  const EditScope scope(*this, EditGroup::Single);
  RemoveSelected(range->first, range->second);
}

// A picture code names a slot of the message it was copied from; here that slot
// may hold another picture or none, so each copied picture gets a slot of its own
// here (the one that already holds it, else a free one) and its codes call that.
void EditSign::PasteEntries() {
  Normalise();
  const EditScope scope(*this, EditGroup::Single);
  const EntryClipboard& clipboard = shared_.clipboard;
  std::vector<MessageEntry> entries;
  entries.reserve(static_cast<std::size_t>(clipboard.Count()));
  std::array<bool, kPictureSlots> decided{};
  std::array<std::optional<int>, kPictureSlots> slotHere{};
  bool refused = false;
  for (const MessageEntry& entry : clipboard.Entries()) {
    const std::optional<int> copied = PictureSlotOf(entry);
    if (!copied || !clipboard.Picture(*copied)) {
      entries.push_back(entry);
      continue;
    }
    if (!decided[*copied]) {
      decided[*copied] = true;
      slotHere[*copied] = SlotForPicture(*copied, *clipboard.Picture(*copied));
    }
    if (const std::optional<int> here = slotHere[*copied]) {
      entries.push_back(MakeCodeEntry(PictureCodeOfSlot(*here)));
    } else {
      refused = true;  // no slot left: a code calling another picture would be worse than none
    }
  }
  InsertSequence(entries);
  if (refused) host_.ShowMessage(kPicturesFullMessage);
}

std::string EditSign::SelectionText() const {
  const auto range = SelectedRange();
  if (!range) return {};
  return TextOfEntries(model_.Entries().subspan(range->first, range->second - range->first + 1));
}

void EditSign::PasteText(std::string_view text) {
  if (text.empty()) return;
  Normalise();
  const std::vector<MessageEntry> entries = EntriesFromText(text, Chinese());
  const EditScope scope(*this, EditGroup::Single);
  InsertSequence(entries);
}

void EditSign::CursorToTop() {
  Normalise();
  history_.Seal();
  topIndex_ = cursorOffset_ = 0;
  ClearSelection();
  Redraw(0);
  ComputeCaret(0, 0, false);
  ShowCaretNow();
}

void EditSign::CursorToBottom() {
  Normalise();
  history_.Seal();
  const std::int32_t count = model_.Count();
  const std::int32_t lastRow = Locate(count, false).row;
  // A view less one row up (nine in the smallest view), unless the row one less up already starts after a line break.
  std::int32_t top = std::max(lastRow - (viewRows_ - 1), 0);
  const std::int32_t eightUp = lastRow - (viewRows_ - 2);
  if (eightUp > 0 && eightUp < layout_.Rows() && model_.Entry(RowStarts()[eightUp] - 1).Is(EntryKind::LineBreak)) {
    top = eightUp;
  }
  topIndex_ = RowStarts()[std::min(top, layout_.Rows() - 1)];
  cursorOffset_ = count - topIndex_;
  ClearSelection();
  ComputeCaret(cursorOffset_, topIndex_, false);
  Redraw(topIndex_);
  ShowCaretNow();
}

void EditSign::GotoRow(std::int32_t row) {
  Normalise();
  history_.Seal();
  if (row < 0 || row >= layout_.Rows()) return;
  const ViewSpot spot = CursorSpot();
  topIndex_ = RowStarts()[row];
  cursorLine_ = row;
  // The cursor keeps its offset from the top but never passes the end of the
  // message, and stays on the view when that offset would leave it.
  cursorOffset_ = std::min(cursorOffset_, model_.Count() - topIndex_);
  KeepCursorOnView(spot);
  Finish(false);
}
