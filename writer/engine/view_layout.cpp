// The view's ten rows, laid out by the same rule as the whole message.
#include "writer/engine/view_layout.h"

#include "writer/engine/edit_geometry.h"

std::vector<PlacedEntry> LayOutView(const VXM48_SIGN& model, bool chinese, std::int32_t first) {
  std::vector<PlacedEntry> placed;
  int row = 0;
  int x = 0;
  for (std::int32_t i = first; i < model.Count(); ++i) {
    const MessageEntry& entry = model.Entry(i);
    const int width = EntryWidth(entry, chinese);
    if (x + width > kViewWidth && x > 0) {
      ++row;
      x = 0;
    }
    if (row >= kViewRows) break;
    placed.push_back({i, row, x, width});
    x += width;
    if (entry.Is(EntryKind::LineBreak)) {
      ++row;
      x = 0;
    }
  }
  return placed;
}
