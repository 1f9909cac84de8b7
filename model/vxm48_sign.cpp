// Entry and picture-slot operations of the message.
#include "model/vxm48_sign.h"

#include <algorithm>

VXM48_SIGN::VXM48_SIGN() = default;

bool VXM48_SIGN::AppendEntry(const MessageEntry& entry) {
  if (count_ >= kCapacity) return false;
  entries_[count_++] = entry;
  return true;
}

// The capacity check comes first so count_ + 1 stays inside the array. An index at or past the end
// appends; otherwise copy_backward shifts [index, count_) up one place without overwriting the
// overlap.
bool VXM48_SIGN::InsertEntry(std::int32_t index, const MessageEntry& entry) {
  if (count_ >= kCapacity || index < 0) return false;
  if (index >= count_) return AppendEntry(entry);
  std::copy_backward(entries_.begin() + index, entries_.begin() + count_, entries_.begin() + count_ + 1);
  entries_[index] = entry;
  ++count_;
  return true;
}

// An index past the end appends rather than replaces, so this can fail when the message is full.
bool VXM48_SIGN::SetEntry(std::int32_t index, const MessageEntry& entry) {
  if (index < 0) return false;
  if (index >= count_) return AppendEntry(entry);
  entries_[index] = entry;
  return true;
}

bool VXM48_SIGN::DeleteEntry(std::int32_t index) { return DeleteEntries(index, 1); }

// The index is clamped to count_, and only as many entries as fit are stored. For example, with
// room for 3 and 5 given, the first 3 go in and 3 is returned.
std::int32_t VXM48_SIGN::InsertEntries(std::int32_t index, std::span<const MessageEntry> entries) {
  if (index < 0) return 0;
  index = std::min(index, count_);
  const auto stored =
      static_cast<std::int32_t>(std::min<std::size_t>(entries.size(), static_cast<std::size_t>(kCapacity - count_)));
  if (stored == 0) return 0;
  std::copy_backward(entries_.begin() + index, entries_.begin() + count_, entries_.begin() + count_ + stored);
  std::copy_n(entries.begin(), stored, entries_.begin() + index);
  count_ += stored;
  return stored;
}

bool VXM48_SIGN::DeleteEntries(std::int32_t index, std::int32_t count) {
  // Comparing count with count_ - index avoids the overflow that index + count could hit.
  if (count < 1 || index < 0 || index >= count_ || count > count_ - index) return false;
  std::copy(entries_.begin() + index + count, entries_.begin() + count_, entries_.begin() + index);
  count_ -= count;
  return true;
}

// Only the entry count is reset; picture flags and records stay.
void VXM48_SIGN::Clear() { count_ = 0; }

std::optional<int> VXM48_SIGN::FindFreePictureSlot() const {
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    if (!SlotInUse(slot)) return slot;
  }
  return std::nullopt;
}

std::array<bool, kPictureSlots> VXM48_SIGN::CalledPictureSlots() const {
  std::array<bool, kPictureSlots> called{};
  // Runs at every redraw over the whole message, so test the cheap bytes first.
  for (const MessageEntry& entry : Entries()) {
    // The "60" prefix limits codes to 6000..6099. CodeNumberOf then rejects non-digits, and the
    // bound keeps 6026..6099 out.
    if (entry.Is(EntryKind::Code) && entry.content[0] == '6' && entry.content[1] == '0') {
      const auto code = CodeNumberOf(entry);
      if (code && *code < kFirstPictureCode + kPictureSlots) called[*code - kFirstPictureCode] = true;
    }
  }
  return called;
}

// Flags are rebuilt from calling entries alone. A slot holding a picture that no entry calls loses
// kSlotInUse, so SerializeMessage then leaves its record out.
void VXM48_SIGN::RecountPictures() {
  const auto called = CalledPictureSlots();
  for (int slot = 0; slot < kPictureSlots; ++slot) pictureFlags_[slot] = called[slot] ? kSlotInUse : 0;
}
