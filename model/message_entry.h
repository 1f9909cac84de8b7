// One five-byte message entry: a kind byte and four content bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class EntryKind : std::uint8_t {
  Character = 0,   // content byte 1: a single-byte character
  DoubleByte = 1,  // content bytes 1 and 2: lead and trail byte
  Code = 2,        // content bytes 1..4: four ASCII digits
  LineBreak = 3,   // content byte 1: 0x0A
};

struct MessageEntry {
  std::uint8_t kind = 0;
  std::array<std::uint8_t, 4> content{};

  friend bool operator==(const MessageEntry&, const MessageEntry&) = default;

  bool Is(EntryKind k) const { return kind == static_cast<std::uint8_t>(k); }
};

inline constexpr std::size_t kEntryBytes = 5;
inline constexpr std::uint8_t kLineBreakByte = 0x0A;

MessageEntry MakeCharacterEntry(std::uint8_t byte);
MessageEntry MakeDoubleByteEntry(std::uint8_t lead, std::uint8_t trail);
// A code entry holds the four characters of the code text as they are.
MessageEntry MakeCodeEntry(std::string_view codeText);
MessageEntry MakeCodeEntry(int code);
MessageEntry MakeLineBreakEntry();

// The decimal value of a code entry's four digits; none when it is not a code
// entry or a content byte is not a digit (only a damaged file holds such).
std::optional<int> CodeNumberOf(const MessageEntry& entry);
// The picture slot a picture code entry calls; none for any other entry.
std::optional<int> PictureSlotOf(const MessageEntry& entry);
