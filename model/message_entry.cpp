// Makers and readers of single message entries.
#include "model/message_entry.h"

#include <cstdio>

#include "model/picture_record.h"

MessageEntry MakeCharacterEntry(std::uint8_t byte) {
  return {static_cast<std::uint8_t>(EntryKind::Character), {byte, 0, 0, 0}};
}

MessageEntry MakeDoubleByteEntry(std::uint8_t lead, std::uint8_t trail) {
  return {static_cast<std::uint8_t>(EntryKind::DoubleByte), {lead, trail, 0, 0}};
}

// Copies at most four characters of the text; shorter text leaves the remaining content bytes zero
// and longer text is cut after four. For example, "60" gives {'6','0',0,0}, which CodeNumberOf
// then rejects because a zero byte is not a digit.
MessageEntry MakeCodeEntry(std::string_view codeText) {
  MessageEntry entry{static_cast<std::uint8_t>(EntryKind::Code), {}};
  for (std::size_t i = 0; i < entry.content.size() && i < codeText.size(); ++i) {
    entry.content[i] = static_cast<std::uint8_t>(codeText[i]);
  }
  return entry;
}

MessageEntry MakeCodeEntry(int code) {
  char text[8];
  // The remainder keeps at most four digits, so 6003 becomes "6003" and 12345 becomes "2345". Only
  // those four characters are passed on, not the terminator.
  std::snprintf(text, sizeof text, "%04d", code % 10000);
  return MakeCodeEntry(std::string_view(text, 4));
}

MessageEntry MakeLineBreakEntry() {
  return {static_cast<std::uint8_t>(EntryKind::LineBreak), {kLineBreakByte, 0, 0, 0}};
}

std::optional<int> CodeNumberOf(const MessageEntry& entry) {
  if (!entry.Is(EntryKind::Code)) return std::nullopt;
  int value = 0;
  // All four bytes are read, most significant first: '6','0','0','3' gives ((6*10+0)*10+0)*10+3 =
  // 6003.
  for (std::uint8_t digit : entry.content) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + (digit - '0');
  }
  return value;
}

std::optional<int> PictureSlotOf(const MessageEntry& entry) {
  const std::optional<int> code = CodeNumberOf(entry);
  // Picture codes run from kFirstPictureCode up to kFirstPictureCode + kPictureSlots - 1. So 6000
  // gives slot 0, 6025 gives slot 25, and 6026 gives none.
  if (!code || *code < kFirstPictureCode || *code >= kFirstPictureCode + kPictureSlots) return std::nullopt;
  return *code - kFirstPictureCode;
}
