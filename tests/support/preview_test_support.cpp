// Test messages and plane reading for the preview tests.
#include "tests/support/preview_test_support.h"

// A string piece adds one character entry per byte, an int adds a code entry, and a MessageEntry
// is appended as it stands, all in the order given.
std::unique_ptr<VXM48_SIGN> MakeMessage(std::initializer_list<Piece> pieces) {
  auto model = std::make_unique<VXM48_SIGN>();
  for (const Piece& piece : pieces) {
    if (const auto* text = std::get_if<std::string_view>(&piece)) {
      for (char c : *text) model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>(c)));
    } else if (const auto* code = std::get_if<int>(&piece)) {
      model->AppendEntry(MakeCodeEntry(*code));
    } else {
      model->AppendEntry(std::get<MessageEntry>(piece));
    }
  }
  return model;
}

std::uint16_t DotsAt(const Plane& plane, int row, int column) {
  std::uint16_t dots = 0;
  for (int i = 0; i < 16; ++i) {
    const int x = column + i;
    // Column + i maps to bit 15 - i: a lit dot at column itself sets 0x8000, and one at column +
    // 15 sets 0x0001.
    if (plane.Lit(row, x)) dots |= static_cast<std::uint16_t>(0x8000 >> i);
  }
  return dots;
}

// An empty rectangle leaves every dot outside it, so this counts all lit dots of the plane.
bool AnyLit(const Plane& plane) { return LitOutside(plane, 0, 0, 0, 0) > 0; }

// Scans all kPlaneRows by kPlaneColumns dots and counts the lit ones outside the half-open
// rectangle.
int LitOutside(const Plane& plane, int top, int height, int left, int width) {
  int lit = 0;
  for (int row = 0; row < kPlaneRows; ++row) {
    for (int x = 0; x < kPlaneColumns; ++x) {
      const bool inside = row >= top && row < top + height && x >= left && x < left + width;
      if (!inside && plane.Lit(row, x)) ++lit;
    }
  }
  return lit;
}
