// The known pattern as a placeable Windows metafile, with its header box and its drawing in units and origins of
// choice.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/generators/picture_pattern.h"

namespace picture_pattern {

// How the metafile places the 72 x 48 dots. The header box starts at (boxLeft, boxTop) and spans the
// pattern at 96 dots per inch in boxUnitsPerInch units; the drawing puts dot (x, y) at
// (originX + x * scaleX, originY + y * scaleY), a negative scale flipping that axis.
struct WmfMapping {
  int boxLeft = 0;
  int boxTop = 0;
  int boxUnitsPerInch = 96;  // a multiple of 4, so that the box has whole units
  int originX = 0;
  int originY = 0;
  int scaleX = 1;
  int scaleY = 1;
  bool windowRecords = true;   // the drawing's window origin and extent are in the file
  bool mappingRecord = false;  // an anisotropic mapping-mode record comes first
};

// The dots of a file without window records reach one dot past the pattern on the right and at the
// bottom (see PatternWmf), and its white ground starts at the top-left, so its drawing spans 73 x 49.
inline constexpr int kUnwindowedWidth = kWidth + 1;
inline constexpr int kUnwindowedHeight = kHeight + 1;

namespace detail {

inline void Put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
inline void Put32(std::vector<std::uint8_t>& out, std::int64_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}
inline void Patch32(std::vector<std::uint8_t>& out, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

}  // namespace detail

// Filled rectangles, one per cell; every player draws them the same.
inline std::vector<std::uint8_t> PatternWmf(const WmfMapping& m = {}) {
  using namespace detail;
  const int dotsWide = m.windowRecords ? kWidth : kUnwindowedWidth;
  const int dotsHigh = m.windowRecords ? kHeight : kUnwindowedHeight;
  std::vector<std::uint8_t> out;
  Put32(out, 0x9AC6CDD7);
  const int header[] = {0,
                        m.boxLeft,
                        m.boxTop,
                        m.boxLeft + dotsWide * m.boxUnitsPerInch / 96,
                        m.boxTop + dotsHigh * m.boxUnitsPerInch / 96,
                        m.boxUnitsPerInch,
                        0,
                        0};
  for (const int v : header) Put16(out, v);
  int checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= out[i] | (out[i + 1] << 8);
  Put16(out, checksum);
  const std::size_t start = out.size();
  Put16(out, 1);      // on disk
  Put16(out, 9);      // header words
  Put16(out, 0x300);  // version
  Put32(out, 0);      // size in words, patched below
  Put16(out, 2);      // objects
  Put32(out, 0);      // largest record in words, patched below
  Put16(out, 0);
  std::int64_t largest = 0;
  auto record = [&](int function, std::initializer_list<int> words) {
    const std::int64_t size = 3 + static_cast<std::int64_t>(words.size());
    largest = std::max(largest, size);
    Put32(out, size);
    Put16(out, function);
    for (const int w : words) Put16(out, w);
  };
  const auto x = [&](int dot) { return m.originX + dot * m.scaleX; };
  const auto y = [&](int dot) { return m.originY + dot * m.scaleY; };
  if (m.mappingRecord) record(0x0103, {8});  // SETMAPMODE anisotropic
  if (m.windowRecords) {
    record(0x020B, {m.originY, m.originX});                   // SETWINDOWORG y, x
    record(0x020C, {kHeight * m.scaleY, kWidth * m.scaleX});  // SETWINDOWEXT y, x
  }
  record(0x02FA, {5, 0, 0, 0, 0});  // CREATEPENINDIRECT: null pen, object 0
  record(0x012D, {0});              // SELECTOBJECT
  // Without a pen a rectangle stops one dot short of its right and bottom edges, so each box
  // reaches one dot further. Players that fill the edges too spill one dot right and down:
  // every cell is drawn, white ones too, left to right and top to bottom, and then the white
  // margins right and below, so that each spill is painted over.
  auto fill = [&](int left, int top, int right, int bottom, Rgb colour) {
    record(0x02FC, {0, colour.r | (colour.g << 8), colour.b, 0});  // CREATEBRUSHINDIRECT: solid, object 1
    record(0x012D, {1});
    record(0x041B, {y(bottom + 1), x(right + 1), y(top), x(left)});  // RECTANGLE: bottom, right, top, left
    record(0x01F0, {1});                                             // DELETEOBJECT
  };
  // Without window records the drawing's extent places it, so a white ground spans all of it.
  if (!m.windowRecords) fill(0, 0, kWidth, kHeight, kWhite);
  for (const Cell& cell : Cells()) fill(cell.x, cell.y, cell.x + kCell, cell.y + kCell, cell.colour);
  fill(8 * kCell, kTop, kWidth, kHeight, kWhite);
  fill(0, kTop + 2 * kCell, kWidth, kHeight, kWhite);
  record(0, {});  // EOF
  Patch32(out, start + 6, static_cast<std::int64_t>((out.size() - start) / 2));
  Patch32(out, start + 12, largest);
  return out;
}

}  // namespace picture_pattern
