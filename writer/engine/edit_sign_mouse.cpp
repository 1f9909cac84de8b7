// The editor engine's mouse: clicks, drag selections and the wheel.
#include "writer/engine/edit_geometry.h"
#include "writer/engine/edit_sign.h"
#include "writer/engine/view_layout.h"

namespace {

// A line break is hit anywhere over the first 32 dots of its row.
constexpr int kLineBreakHitLeft = kViewLeft;
constexpr int kLineBreakHitRight = kViewLeft + 31;

}  // namespace

std::optional<std::int32_t> EditSign::HitTest(std::int32_t x, std::int32_t y) {
  for (const PlacedEntry& placed : LayOutView(model_, Chinese(), TopIndex, viewWidth_, viewRows_)) {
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
  Redraw(TopIndex);
  Post();
  const std::optional<std::int32_t> hit = HitTest(x, y);
  if (!hit) return;
  CursorOffset = *hit - TopIndex;
  SelAnchor = *hit;
  ButtonUp = false;
  // Drawn again so that the preview shows the clicked row.
  Finish(false);
}

bool EditSign::DragTo(std::int32_t x, std::int32_t y) {
  if (!EditorLayout{viewWidth_, viewRows_}.Drag().Contains(x, y)) return false;
  const std::optional<std::int32_t> hit = HitTest(x, y);
  if (!hit) return false;
  SelectionMade = true;
  CursorOffset = *hit - TopIndex;
  // The entries between the anchor and the cursor; none when they meet.
  if (SelAnchor >= 0 && SelAnchor != *hit) {
    SelStart = std::min(SelAnchor, *hit);
    SelEnd = std::max(SelAnchor, *hit) - 1;
  } else {
    SelStart = SelEnd = -1;
  }
  Finish(false);
  return true;
}

void EditSign::MouseMove(std::int32_t x, std::int32_t y) {
  if (ButtonUp) return;
  Normalise();
  DragTo(x, y);
}

void EditSign::MouseUp(std::int32_t x, std::int32_t y) {
  if (ButtonUp) return;
  Normalise();
  ButtonUp = true;
  if (SelectionMade) DragTo(x, y);
  SelectionMade = false;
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
