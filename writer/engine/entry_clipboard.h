// The program's own clipboard of message entries, shared by every editor window of a run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/message_entry.h"
#include "model/picture_record.h"

class VXM48_SIGN;

class EntryClipboard {
 public:
  static constexpr std::int32_t kCapacity = 65536;

  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  std::span<const MessageEntry> Entries() const { return entries_; }
  // Replaces the content with entries (at most kCapacity of them), without pictures.
  void Assign(std::span<const MessageEntry> entries);
  // The same, keeping the pictures of source that the entries' picture codes call,
  // so that a paste shows those pictures whatever its own slots hold.
  void Assign(std::span<const MessageEntry> entries, const VXM48_SIGN& source);
  // The picture that picture code slot called when it was copied; none when it was not kept.
  const std::optional<PictureRecord>& Picture(int slot) const { return pictures_[slot]; }

 private:
  std::vector<MessageEntry> entries_;
  std::array<std::optional<PictureRecord>, kPictureSlots> pictures_;
};
