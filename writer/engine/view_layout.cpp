// The view's rows, laid out by the same rule as the whole message.
#include "writer/engine/view_layout.h"

std::vector<PlacedEntry> LayOutView(const VXM48_SIGN& model, bool chinese, std::int32_t first, int width, int rows) {
  std::vector<PlacedEntry> placed;
  int row = 0;
  int x = 0;
  for (std::int32_t i = first; i < model.Count(); ++i) {
    const MessageEntry& entry = model.Entry(i);
    const int entryWidth = EntryWidth(entry, chinese);
    if (x + entryWidth > width && x > 0) {
      ++row;
      x = 0;
    }
    if (row >= rows) break;
    placed.push_back({i, row, x, entryWidth});
    x += entryWidth;
    if (entry.Is(EntryKind::LineBreak)) {
      ++row;
      x = 0;
    }
  }
  return placed;
}
