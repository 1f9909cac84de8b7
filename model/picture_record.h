// Dot pictures: slots, their letters and codes, and the layout of a picture record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kPictureSlots = 26;
inline constexpr std::size_t kPictureRecordBytes = 4608;
inline constexpr std::int32_t kSlotInUse = 0x50;  // 'P'
inline constexpr std::uint8_t kPictureMarker = 0x50;
inline constexpr int kFirstPictureCode = 6000;
inline constexpr std::size_t kPictureHeaderBytes = 3;

using PictureRecord = std::array<std::uint8_t, kPictureRecordBytes>;

inline char SlotLetter(int slot) { return static_cast<char>('a' + slot); }
inline int PictureCodeOfSlot(int slot) { return kFirstPictureCode + slot; }

// What a record's header says, with the rows that actually fit in the record.
struct PictureGeometry {
  int height = 0;  // rows the header claims
  int width = 0;   // columns; a width byte of 0 under a height above 0 means 256
  int groups = 0;  // eight-column groups per row
  int rows = 0;    // rows whose dot bytes lie inside the record (at most height)
};

PictureGeometry GeometryOf(const PictureRecord& record);

// Red and green byte of group g in row r; callers stay below GeometryOf().rows.
inline std::size_t DotOffset(const PictureGeometry& g, int row, int group) {
  return kPictureHeaderBytes + 2 * (static_cast<std::size_t>(row) * g.groups + group);
}
