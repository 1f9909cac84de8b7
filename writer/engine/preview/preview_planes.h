// The two bit planes of the LED preview and the glyph rows that are painted into them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPlaneRows = 64;
inline constexpr int kPlaneBytesPerRow = 64;
inline constexpr int kPlaneColumns = 8 * kPlaneBytesPerRow;  // 512 dots

// RedPlane and GreenPlane: bit 7 of a byte is the leftmost of its eight dots.
struct PreviewPlanes {
  std::array<std::array<std::uint8_t, kPlaneBytesPerRow>, kPlaneRows> RedPlane{};
  std::array<std::array<std::uint8_t, kPlaneBytesPerRow>, kPlaneRows> GreenPlane{};
};

// A glyph of up to 16 rows of up to 16 dots; bit 15 of a row is its leftmost dot.
struct GlyphRows {
  std::array<std::uint16_t, 16> rows{};
  int count = 0;
};
