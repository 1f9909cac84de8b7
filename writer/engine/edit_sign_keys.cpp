// The editor engine's keyboard hook: key-down and character messages.
#include <algorithm>

#include "writer/engine/edit_geometry.h"
#include "writer/engine/edit_sign.h"

bool EditSign::HandleKeyMessage(const KeyMessage& message) {
  if (message.kind == KeyMessageKind::Other) return false;
  Normalise();
  if (message.kind == KeyMessageKind::KeyDown) return HandleKeyDown(message);
  HandleCharacter(static_cast<std::uint8_t>(message.code & 0xFF));
  return true;
}

namespace {

// Page Up, Page Down, End, Home and the arrows.
bool IsCursorKey(std::uint32_t key) { return key >= kKeyPageUp && key <= kKeyDown; }

// Keys that move the cursor or change the mode end a typed run's undo step;
// Space, Delete, modifiers and the key-downs of typed characters do not.
bool EndsTypedRun(std::uint32_t key) { return IsCursorKey(key) || key == kKeyEsc || key == kKeyInsert; }

}  // namespace

bool EditSign::HandleKeyDown(const KeyMessage& message) {
  const std::uint32_t key = message.code;
  if (key >= 0x80 && Chinese()) return false;  // left to the input method
  const std::int32_t position = CursorPosition();
  const std::int32_t count = model_.Count();
  if (EndsTypedRun(key)) history_.Seal();
  if (IsCursorKey(key)) return MoveByKey(message);
  switch (key) {
    case kKeyEnter:
      Enter();
      return true;
    case kKeyShift:
    case kKeyCtrl:
    case kKeyEsc:
      return true;
    case kKeySpace: {
      expectLead_ = true;
      const EditScope scope(*this, EditGroup::Typing);
      StoreTyped(MakeCharacterEntry(0x20), true);
      // At the end of a full row the caret stays there, the next character going to the next row.
      Finish(true);
      return true;
    }
    case kKeyInsert:
      insertMode_ = !insertMode_;
      host_.PostModeChanged();
      return true;
    case kKeyDelete:
      if (SelectedRange()) {
        history_.Seal();
        DeleteSelection();
        ClearSelection();
        return true;
      }
      {
        const EditScope scope(*this, EditGroup::Erasing);
        if (position < count && RemoveAt(position, 1)) modified_ = true;
        // The caret stays as it stood unless the deletion pulled the cursor's entry elsewhere.
        Finish(caretKept_);
      }
      return true;
    default:
      return false;
  }
}

bool EditSign::MoveByKey(const KeyMessage& message) {
  const std::int32_t anchor = SelectionAnchor();
  if (!message.shift) ClearSelection();
  bool handled = true;
  if (message.ctrl && (message.code == kKeyLeft || message.code == kKeyRight)) {
    MoveByWord(message.code == kKeyRight);
  } else {
    handled = MoveCursorByKey(message.code);
  }
  if (message.shift && handled) SelectFromAnchor(anchor);
  return handled;
}

bool EditSign::MoveCursorByKey(std::uint32_t key) {
  const std::int32_t position = CursorPosition();
  const std::int32_t count = model_.Count();
  switch (key) {
    case kKeyPageUp:
      PageUp();
      return true;
    case kKeyPageDown:
      PageDown();
      return true;
    case kKeyEnd:
      if (position < count) MoveCursorTo(RowEndPosition(CursorRow()));
      Finish(true);
      return true;
    case kKeyHome:
      if (caretX_ > kViewLeft) MoveCursorTo(RowStart(CursorRow()));
      Finish(false);
      return true;
    case kKeyLeft:
      if (position > 0) {
        if (cursorOffset_ == 0) ScrollUpOneRow();
        --cursorOffset_;
      }
      Finish(false);
      return true;
    case kKeyUp:
      if (position > 0) MoveUpOneRow();
      Finish(false);
      return true;
    case kKeyRight:
      if (position < count) {
        ++cursorOffset_;
        if (!CursorVisible()) ScrollDownOneRow();
      }
      Finish(false);
      return true;
    case kKeyDown:
      if (position >= count) return false;
      if (MoveDownOneRow()) Finish(false);
      return true;
    default:
      return false;
  }
}

namespace {

// A word ends at a blank, a line break or a code; the latter two are steps of their own.
enum class WordPart { Letter, Blank, Stop };

WordPart PartOf(const MessageEntry& entry) {
  if (entry.Is(EntryKind::Character) && entry.content[0] == ' ') return WordPart::Blank;
  if (entry.Is(EntryKind::Code) || entry.Is(EntryKind::LineBreak)) return WordPart::Stop;
  return WordPart::Letter;
}

}  // namespace

// Forward: over the rest of the word (or one line break or code), then the blanks after it.
// Back: over the blanks before the cursor, then the word (or one line break or code) before them.
void EditSign::MoveByWord(bool forward) {
  const std::int32_t count = model_.Count();
  std::int32_t p = CursorPosition();
  const auto partAt = [&](std::int32_t i) { return PartOf(model_.Entry(i)); };
  if (forward) {
    if (p < count && partAt(p) == WordPart::Stop) {
      ++p;
    } else {
      while (p < count && partAt(p) == WordPart::Letter) ++p;
    }
    while (p < count && partAt(p) == WordPart::Blank) ++p;
  } else {
    while (p > 0 && partAt(p - 1) == WordPart::Blank) --p;
    if (p > 0 && partAt(p - 1) == WordPart::Stop) {
      --p;
    } else {
      while (p > 0 && partAt(p - 1) == WordPart::Letter) --p;
    }
  }
  MoveCursorTo(p);
  Finish(false);
}

void EditSign::Enter() {
  const std::int32_t position = CursorPosition();
  if (!insertMode_ || position >= kMaxPosition) return;
  ClearSelection();
  const EditScope scope(*this, EditGroup::Single);
  if (!InsertAt(position, MakeLineBreakEntry())) return;  // a full message drops the key
  ++cursorOffset_;
  modified_ = true;
  // The view scrolls only when the new row lies below it: a line break that
  // joins the end of a full bottom row opens the row the caret already stood on.
  Finish(false);
}

void EditSign::PageUp() {
  const ViewSpot spot = CursorSpot();
  if (cursorLine_ < viewRows_) {
    topIndex_ = 0;
  } else {
    topIndex_ = RowStarts()[std::max(TopRow() - viewRows_, 0)];
  }
  cursorOffset_ = std::min(cursorOffset_, model_.Count() - topIndex_);
  KeepCursorOnView(spot);
  Finish(false);
}

void EditSign::PageDown() {
  const std::int32_t position = CursorPosition();
  const std::int32_t below = TopRow() + viewRows_;
  if (position < model_.Count() && below < layout_.Rows()) {
    const std::int32_t row = CursorRow();
    std::int32_t column = position - RowStart(row);
    if (column == 0 && model_.Entry(position).Is(EntryKind::LineBreak)) column = 1;
    topIndex_ = RowStarts()[below];
    cursorOffset_ = std::min(topIndex_ + column, LastPositionOnRow(below)) - topIndex_;
  }
  Finish(false);
}

void EditSign::MoveUpOneRow() {
  const std::int32_t row = CursorRow();
  if (row == 0) return;
  const std::int32_t column = CursorPosition() - RowStart(row);
  const std::int32_t target = std::min(RowStarts()[row - 1] + column, LastPositionOnRow(row - 1));
  if (row == TopRow()) ScrollUpOneRow();
  MoveCursorTo(target);
}

bool EditSign::MoveDownOneRow() {
  const std::int32_t row = CursorRow();
  if (row + 1 >= layout_.Rows()) return false;
  const std::int32_t column = CursorPosition() - RowStart(row);
  MoveCursorTo(std::min(RowStarts()[row + 1] + column, LastPositionOnRow(row + 1)));
  return true;
}

void EditSign::HandleCharacter(std::uint8_t byte) {
  ClearSelection();
  const EditScope scope(*this, byte == kCharBackspace && expectLead_ ? EditGroup::Erasing : EditGroup::Typing);
  if (!expectLead_) {
    expectLead_ = true;
    StoreTyped(MakeDoubleByteEntry(leadByte_, byte));
  } else if (byte >= 0x80 && Chinese()) {
    leadByte_ = byte;
    expectLead_ = false;
  } else if (byte == kCharBackspace) {
    const std::int32_t position = CursorPosition();
    if (position > 0) {
      if (cursorOffset_ == 0) ScrollUpOneRow();
      --cursorOffset_;
      RemoveAt(position - 1, 1);
      modified_ = true;
    }
  } else if (byte >= 0x20) {
    StoreTyped(MakeCharacterEntry(byte));
  }
  // Other control bytes are not text: they would reach the sign as raw command bytes.
  Finish(false);
}
