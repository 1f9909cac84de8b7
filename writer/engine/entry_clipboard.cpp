// The entry clipboard's content.
#include "writer/engine/entry_clipboard.h"

void EntryClipboard::Assign(std::span<const MessageEntry> entries) {
  if (entries.size() > static_cast<std::size_t>(kCapacity)) entries = entries.first(kCapacity);
  entries_.assign(entries.begin(), entries.end());
}
