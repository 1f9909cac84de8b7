// The two bit planes of the LED preview and the glyph rows that are painted into them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPlaneRows = 64;
inline constexpr int kPlaneBytesPerRow = 64;
inline constexpr int kPlaneColumns = 8 * kPlaneBytesPerRow;  // 512 dots

// How a dot of the sign lights: neither LED (grey), red, green, or both (yellow).
enum class DotColour { Grey, Red, Green, Yellow };

// One bit plane: rows of 64 bytes, bit 7 of a byte the leftmost of its eight dots.
class DotPlane {
 public:
  using Row = std::array<std::uint8_t, kPlaneBytesPerRow>;

  Row& operator[](std::size_t row) { return rows_[row]; }
  const Row& operator[](std::size_t row) const { return rows_[row]; }
  auto begin() { return rows_.begin(); }
  auto end() { return rows_.end(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }
  // Whether the dot at row, column is lit; dots outside the plane are dark.
  bool Lit(int row, int column) const {
    if (row < 0 || row >= kPlaneRows || column < 0 || column >= kPlaneColumns) return false;
    return (rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column / 8)] & (0x80 >> (column % 8))) != 0;
  }
  friend bool operator==(const DotPlane&, const DotPlane&) = default;

 private:
  std::array<Row, kPlaneRows> rows_{};
};

// RedPlane lights the red LEDs, GreenPlane the green ones.
struct PreviewPlanes {
  DotPlane RedPlane;
  DotPlane GreenPlane;

  DotColour ColourAt(int row, int column) const {
    const bool red = RedPlane.Lit(row, column);
    const bool green = GreenPlane.Lit(row, column);
    return red && green ? DotColour::Yellow : red ? DotColour::Red : green ? DotColour::Green : DotColour::Grey;
  }
};

// A glyph of up to 16 rows of up to 16 dots; bit 15 of a row is its leftmost dot.
struct GlyphRows {
  std::array<std::uint16_t, 16> rows{};
  int count = 0;
};
