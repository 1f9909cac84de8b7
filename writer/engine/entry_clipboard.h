// The program's own clipboard of message entries, shared by every editor window of a run.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/message_entry.h"

class EntryClipboard {
 public:
  static constexpr std::int32_t kCapacity = 65536;

  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  std::span<const MessageEntry> Entries() const { return entries_; }
  // Replaces the content with entries (at most kCapacity of them).
  void Assign(std::span<const MessageEntry> entries);

 private:
  std::vector<MessageEntry> entries_;
};
