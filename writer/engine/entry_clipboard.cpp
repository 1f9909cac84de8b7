// The entry clipboard's content.
#include "writer/engine/entry_clipboard.h"

#include "model/vxm48_sign.h"

void EntryClipboard::Assign(std::span<const MessageEntry> entries) {
  // A copy of more than kCapacity entries keeps only the first 65536, without notice.
  if (entries.size() > static_cast<std::size_t>(kCapacity)) entries = entries.first(kCapacity);
  entries_.assign(entries.begin(), entries.end());
  pictures_.fill(std::nullopt);
}

void EntryClipboard::Assign(std::span<const MessageEntry> entries, const VXM48_SIGN& source) {
  Assign(entries);
  // Reads the kept entries_. A code whose source slot is unused keeps no picture, and a paste
  // inserts that code as it stands.
  for (const MessageEntry& entry : entries_) {
    const std::optional<int> slot = PictureSlotOf(entry);
    if (slot && source.SlotInUse(*slot)) pictures_[*slot] = source.Picture(*slot);
  }
}
