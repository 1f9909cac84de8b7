// Conversion between message entries and clipboard text.
#include "writer/engine/entry_text.h"

#include <cstdint>

// Unknown entries give nothing either, so text copied out and pasted back loses them along with
// codes.
std::string TextOfEntries(std::span<const MessageEntry> entries) {
  std::string text;
  for (const MessageEntry& entry : entries) {
    if (entry.Is(EntryKind::Character)) {
      if (entry.content[0] != 0) text.push_back(static_cast<char>(entry.content[0]));
    } else if (entry.Is(EntryKind::DoubleByte)) {
      text.push_back(static_cast<char>(entry.content[0]));
      text.push_back(static_cast<char>(entry.content[1]));
    } else if (entry.Is(EntryKind::LineBreak)) {
      text.push_back('\n');
    }
  }
  return text;
}

// Without a Chinese language, each byte of 0x80 or above becomes a Character entry of its own.
std::vector<MessageEntry> EntriesFromText(std::string_view text, bool chinese) {
  std::vector<MessageEntry> entries;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte == '\r' || byte == '\n') {
      entries.push_back(MakeLineBreakEntry());
      // Skips the LF of a CR LF pair, so "a\r\nb" gives a, one line break and b.
      if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (byte < 0x20) {
      continue;
    } else if (byte >= 0x80 && chinese) {
      if (i + 1 >= text.size()) break;
      // The trail byte is taken whatever its value, so a lead byte just before a line feed
      // swallows it and no line break follows.
      entries.push_back(MakeDoubleByteEntry(byte, static_cast<std::uint8_t>(text[++i])));
    } else {
      entries.push_back(MakeCharacterEntry(byte));
    }
  }
  return entries;
}
