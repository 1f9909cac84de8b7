// The known pattern every picture fixture draws, shared by the fixture generator and the tests.
#pragma once

#include <array>
#include <vector>

#include "writer/engine/rgb_image.h"

namespace picture_pattern {

// A 72 x 48 frame: an 8-row white margin, a row of eight 8 x 8 colour cells, the
// same cells in reverse order below it, and white elsewhere. Cells are 8 dots so
// that JPEG blocks hold one colour each; the margin shows whether a metafile is
// placed by its declared frame rather than by what it draws.
inline constexpr int kWidth = 72;
inline constexpr int kHeight = 48;
inline constexpr int kCell = 8;
inline constexpr int kTop = 8;
inline constexpr std::array<Rgb, 8> kCells{kWhite,         Rgb{255, 0, 0},     Rgb{0, 255, 0},  Rgb{255, 255, 0},
                                           Rgb{0, 0, 255}, Rgb{192, 192, 192}, Rgb{64, 64, 64}, kBlack};

inline Rgb At(int x, int y) {
  const int cell = x / kCell;
  if (cell >= 8) return kWhite;
  if (y >= kTop && y < kTop + kCell) return kCells[cell];
  if (y >= kTop + kCell && y < kTop + 2 * kCell) return kCells[7 - cell];
  return kWhite;
}

struct Cell {
  int x;
  int y;
  Rgb colour;
};

// The sixteen cells, row by row, left to right.
inline std::vector<Cell> Cells() {
  std::vector<Cell> cells;
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 8; ++column) {
      cells.push_back({column * kCell, kTop + row * kCell, kCells[row == 0 ? column : 7 - column]});
    }
  }
  return cells;
}

}  // namespace picture_pattern
