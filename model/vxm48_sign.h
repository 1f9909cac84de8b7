// The message: up to 65,536 entries in display order and 26 picture slots.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "model/message_entry.h"
#include "model/picture_record.h"

class VXM48_SIGN {
 public:
  static constexpr std::int32_t kCapacity = 65536;

  VXM48_SIGN();

  std::int32_t Count() const { return count_; }
  // Entry at index; index must lie in 0..kCapacity-1 (entries past the count are zero).
  const MessageEntry& Entry(std::int32_t index) const { return entries_[index]; }
  std::span<const MessageEntry> Entries() const { return {entries_.data(), static_cast<std::size_t>(count_)}; }

  bool AppendEntry(const MessageEntry& entry);
  bool InsertEntry(std::int32_t index, const MessageEntry& entry);
  bool SetEntry(std::int32_t index, const MessageEntry& entry);
  bool DeleteEntry(std::int32_t index);

  // Bulk forms for selections and pastes, each one move of the tail.
  // InsertEntries stores as many as fit and returns how many; DeleteEntries
  // removes count entries at index, or nothing when they do not all exist.
  std::int32_t InsertEntries(std::int32_t index, std::span<const MessageEntry> entries);
  bool DeleteEntries(std::int32_t index, std::int32_t count);
  void Clear();

  std::optional<int> FindFreePictureSlot() const;
  // The slots some picture code of the message calls.
  std::array<bool, kPictureSlots> CalledPictureSlots() const;
  // Flags exactly the called slots.
  void RecountPictures();

  std::int32_t PictureFlag(int slot) const { return pictureFlags_[slot]; }
  void SetPictureFlag(int slot, std::int32_t flag) { pictureFlags_[slot] = flag; }
  bool SlotInUse(int slot) const { return pictureFlags_[slot] == kSlotInUse; }
  const PictureRecord& Picture(int slot) const { return pictures_[slot]; }
  PictureRecord& Picture(int slot) { return pictures_[slot]; }

 private:
  friend class MessageFileAccess;

  std::int32_t count_ = 0;
  std::array<MessageEntry, kCapacity> entries_{};
  std::array<std::int32_t, kPictureSlots> pictureFlags_{};
  std::array<PictureRecord, kPictureSlots> pictures_{};
};
