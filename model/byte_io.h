// Explicit little-endian decoding and encoding of binary file fields.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Assembles bytes[0] as the lowest byte, then casts the unsigned sum back to signed, so bytes FF
// FF FF FF give -1.
inline std::int32_t ReadInt32LE(std::span<const std::uint8_t, 4> bytes) {
  const std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                              std::uint32_t{bytes[3]} << 24;
  return static_cast<std::int32_t>(value);
}

inline std::int16_t ReadInt16LE(std::span<const std::uint8_t, 2> bytes) {
  // The bytes promote to int before the shift; narrowing through uint16 then int16 gives a signed
  // result, e.g. 0x34, 0x12 gives 0x1234 = 4660.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8));
}

// Writes value at out and returns the position after it.
template <typename Iterator>
Iterator StoreInt32LE(Iterator out, std::int32_t value) {
  // The value is cast to unsigned so that shifting works on its bits; it is written low byte
  // first, so 258 writes 02 01 00 00.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<std::uint8_t>(bits >> shift);
  return out;
}

// Same byte order as StoreInt32LE, but it grows the vector instead of writing through an iterator.
inline void AppendInt32LE(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}
