// Row layout of a whole message and its incremental update.
#include "preview/row_layout.h"

#include <algorithm>

std::int32_t NextRowStart(const VXM48_SIGN& model, bool chinese, std::int32_t start, int width) {
  int x = 0;
  for (std::int32_t i = start; i < model.Count(); ++i) {
    const MessageEntry& entry = model.Entry(i);
    if (entry.Is(EntryKind::LineBreak)) return i + 1;
    const int entryWidth = EntryWidth(entry, chinese);
    if (x + entryWidth > width && x > 0) return i;
    x += entryWidth;
  }
  return -1;
}

void RowLayout::Rebuild(const VXM48_SIGN& model, bool chinese, int width) {
  chinese_ = chinese;
  width_ = width;
  starts_.assign(1, 0);
  for (std::int32_t next = NextRowStart(model, chinese, 0, width); next >= 0;
       next = NextRowStart(model, chinese, next, width)) {
    starts_.push_back(next);
  }
  unknown_.clear();
  for (std::int32_t i = 0; i < model.Count(); ++i) {
    if (!IsKnownKind(model.Entry(i))) unknown_.push_back(i);
  }
}

std::int32_t RowLayout::RowOf(std::int32_t index) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  return static_cast<std::int32_t>(it - starts_.begin()) - 1;
}

std::int32_t RowLayout::RowEnd(std::int32_t row, std::int32_t count) const {
  return row + 1 < Rows() ? starts_[row + 1] : count;
}

void RowLayout::Update(const VXM48_SIGN& model, bool chinese, std::int32_t at, std::int32_t removed,
                       std::int32_t inserted) {
  if (chinese != chinese_) {
    Rebuild(model, chinese, width_);
    return;
  }
  const std::int32_t delta = inserted - removed;
  const std::int32_t changedEnd = at + inserted;  // new entries from here on are old entries shifted by delta

  // The row before the edited one may take up entries that now fit after it.
  const std::int32_t firstRow = std::max(RowOf(at) - 1, 0);
  std::vector<std::int32_t> fresh;
  auto resync = starts_.end();
  for (std::int32_t next = NextRowStart(model, chinese, starts_[firstRow], width_); next >= 0;
       next = NextRowStart(model, chinese, next, width_)) {
    if (next >= changedEnd) {
      // From a row start past the edit on, the old layout holds, shifted.
      const auto it = std::lower_bound(starts_.begin() + firstRow + 1, starts_.end(), next - delta);
      if (it != starts_.end() && *it == next - delta) {
        resync = it;
        break;
      }
    }
    fresh.push_back(next);
  }
  // Replace the old starts between firstRow and the resync point by the fresh ones, then shift the tail.
  const std::ptrdiff_t gap = firstRow + 1;
  const std::ptrdiff_t oldSpan = (resync - starts_.begin()) - gap;
  const auto newSpan = static_cast<std::ptrdiff_t>(fresh.size());
  const std::ptrdiff_t common = std::min(oldSpan, newSpan);
  std::copy(fresh.begin(), fresh.begin() + common, starts_.begin() + gap);
  if (oldSpan > newSpan) {
    starts_.erase(starts_.begin() + gap + newSpan, starts_.begin() + gap + oldSpan);
  } else if (newSpan > oldSpan) {
    starts_.insert(starts_.begin() + gap + oldSpan, fresh.begin() + common, fresh.end());
  }
  if (delta != 0) {
    for (auto it = starts_.begin() + gap + newSpan; it != starts_.end(); ++it) *it += delta;
  }

  // Unknown kinds: drop the removed ones, shift the rest, add the inserted ones.
  const auto removedBegin = std::lower_bound(unknown_.begin(), unknown_.end(), at);
  const auto removedEnd = std::lower_bound(removedBegin, unknown_.end(), at + removed);
  auto after = unknown_.erase(removedBegin, removedEnd);
  if (delta != 0) {
    for (auto it = after; it != unknown_.end(); ++it) *it += delta;
  }
  std::vector<std::int32_t> added;
  for (std::int32_t i = at; i < changedEnd && i < model.Count(); ++i) {
    if (!IsKnownKind(model.Entry(i))) added.push_back(i);
  }
  if (!added.empty()) {
    const auto pos = std::lower_bound(unknown_.begin(), unknown_.end(), at);
    unknown_.insert(pos, added.begin(), added.end());
  }
}
