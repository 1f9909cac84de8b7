// The editor engine's mouse: clicks, drag selections and the wheel.
#include "writer/engine/edit_geometry.h"
#include "writer/engine/edit_sign.h"
#include "writer/engine/view_layout.h"

namespace {

// A line break is hit anywhere over the first 32 dots of its row.
constexpr int kLineBreakHitLeft = kViewLeft;
constexpr int kLineBreakHitRight = kViewLeft + 31;

}  // namespace

// Returns a message position rather than a view offset. A line break gives the position after it.
// Any other entry gives its own index over its left half (midpoint included) and the next index
// over its right half: with left 20 and width 16, x 20..28 gives the index and x 29..35 the next.
// A point over no entry, such as past a row's end, gives none.
std::optional<std::int32_t> EditSign::HitTest(std::int32_t x, std::int32_t y) {
  for (const PlacedEntry& placed : LayOutView(model_, Chinese(), topIndex_, viewWidth_, viewRows_)) {
    const MessageEntry& entry = model_.Entry(placed.index);
    const int rowTop = kViewTop + kRowHeight * placed.row;
    if (y < rowTop || y >= rowTop + kRowHeight) continue;
    if (entry.Is(EntryKind::LineBreak)) {
      if (x >= kLineBreakHitLeft && x <= kLineBreakHitRight) return placed.index + 1;
      continue;
    }
    const int left = kViewLeft + placed.x;
    const int right = left + placed.width;
    if (x >= left && x < right) return x <= right - placed.width / 2 ? placed.index : placed.index + 1;
  }
  return std::nullopt;
}

void EditSign::MouseDown(std::int32_t x, std::int32_t y) {
  Normalise();
  history_.Seal();
  ClearSelection();
  // Redrawn before the hit test, so a click on no entry still shows the selection cleared.
  Redraw(topIndex_);
  Post();
  const std::optional<std::int32_t> hit = HitTest(x, y);
  if (!hit) return;
  cursorOffset_ = *hit - topIndex_;
  selAnchor_ = *hit;
  // Only a hit arms the drag, because MouseMove and MouseUp return at once while buttonUp_ is set.
  buttonUp_ = false;
  // Drawn again so that the preview shows the clicked row.
  Finish(false);
}

bool EditSign::DragTo(std::int32_t x, std::int32_t y) {
  // A point outside the layout's drag area changes nothing and leaves the cursor and selection as
  // they stood.
  if (!EditorLayout{viewWidth_, viewRows_}.Drag().Contains(x, y)) return false;
  const std::optional<std::int32_t> hit = HitTest(x, y);
  if (!hit) return false;
  selectionMade_ = true;
  cursorOffset_ = *hit - topIndex_;
  // The entries between the anchor and the cursor; none when they meet.
  if (selAnchor_ >= 0 && selAnchor_ != *hit) {
    selStart_ = std::min(selAnchor_, *hit);
    // selEnd_ is inclusive, so anchor 3 and hit 7 select entries 3 to 6.
    selEnd_ = std::max(selAnchor_, *hit) - 1;
  } else {
    selStart_ = selEnd_ = -1;
  }
  Finish(false);
  return true;
}

void EditSign::MouseMove(std::int32_t x, std::int32_t y) {
  if (buttonUp_) return;
  Normalise();
  DragTo(x, y);
}

void EditSign::MouseUp(std::int32_t x, std::int32_t y) {
  if (buttonUp_) return;
  Normalise();
  buttonUp_ = true;
  // After a drag, the release point becomes the selection's end; a click with no drag adds no
  // selection.
  if (selectionMade_) DragTo(x, y);
  selectionMade_ = false;
}

void EditSign::WheelDown() {
  Normalise();
  history_.Seal();
  ClearSelection();
  if (CursorPosition() < model_.Count()) MoveDownOneRow();
  Finish(false);
}

void EditSign::WheelUp() {
  Normalise();
  history_.Seal();
  if (CursorPosition() > 0) MoveUpOneRow();
  Finish(false);
}
