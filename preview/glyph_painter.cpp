// Colour rules of the preview: plain colours, rainbow bands, shadows.
#include "preview/glyph_painter.h"

#include <algorithm>
#include <cstdint>

#include "preview/preview_style.h"
#include "preview/sign_fonts.h"
#include "protocol/code_page.h"

namespace {

using PlaneRow = std::array<std::uint8_t, kPlaneBytesPerRow>;

// ORs dots (bit 31 leftmost) into one plane row starting at column.
void OrDots(PlaneRow& row, int column, std::uint32_t dots) {
  if (dots == 0) return;
  // firstByte rounds toward minus infinity: column -3 gives -((7 + 3) / 8) = -1 with shift 5, and
  // column 13 gives byte 1 with shift 5.
  const int firstByte = column >= 0 ? column / 8 : -((7 - column) / 8);
  const int shift = column - 8 * firstByte;  // 0..7 also for negative columns
  // The dots move up to bits 63..32, then right by shift, so the top byte of shifted is the part
  // landing in firstByte.
  const std::uint64_t shifted = std::uint64_t{dots} << 32 >> shift;
  for (int i = 0; i < 3; ++i) {  // 16 dots, a shadow dot and a shift of 7 span three bytes
    const int byte = firstByte + i;
    // Bytes left of the plane or past its right edge are dropped, clipping a glyph that stands
    // partly off the sign.
    if (byte < 0 || byte >= kPlaneBytesPerRow) continue;
    row[byte] |= static_cast<std::uint8_t>(shifted >> (56 - 8 * i));
  }
}

// Band 0, 1 or 2 of a glyph row: 7-row glyphs 0-1, 2-4, 5-6; 16-row glyphs 0-4, 5-9, 10-15.
int BandOf(int row, int rowCount) {
  if (rowCount <= 7) return row < 2 ? 0 : row < 5 ? 1 : 2;
  return row < 5 ? 0 : row < 10 ? 1 : 2;
}

struct RowColours {
  bool red;
  bool green;
};

RowColours RainbowBand(int band, bool reversed) {
  if (band == 1) return {true, true};
  // Band 0 is red and band 2 green; reversing swaps the two, and the middle band always lights
  // both.
  const bool red = (band == 0) != reversed;
  return {red, !red};
}

}  // namespace

void PaintGlyph(const GlyphRows& glyph, int top, int column, int colour, PreviewPlanes& planes) {
  for (int r = 0; r < glyph.count; ++r) {
    const int y = top + r;
    if (y < 0 || y >= kPlaneRows) continue;
    // The 16-bit row moves to the upper half so its leftmost dot, bit 15, becomes bit 31 as OrDots
    // expects.
    const std::uint32_t dots = std::uint32_t{glyph.rows[r]} << 16;
    // The shadow is the row moved one dot right, minus dots already lit: "##.." gives "..#.".
    const std::uint32_t shadow = (dots >> 1) & ~dots;
    PlaneRow& red = planes.RedPlane[y];
    PlaneRow& green = planes.GreenPlane[y];
    RowColours lit{false, false};
    switch (colour) {
      case kAutoColour:
      case kRed:
        lit = {true, false};
        break;
      case kGreen:
        lit = {false, true};
        break;
      case kRedAndGreen:
        lit = {true, true};
        break;
      case kRainbow:
      case kRainbowReversed:
        lit = RainbowBand(BandOf(r, glyph.count), colour == kRainbowReversed);
        break;
      case kRedShadowGreen:
        OrDots(red, column, dots);
        OrDots(green, column, shadow);
        // continue skips the shared painting below, since both planes are already written for this
        // row.
        continue;
      case kGreenShadowRed:
        OrDots(green, column, dots);
        OrDots(red, column, shadow);
        continue;
      default:
        return;  // colours no code produces light nothing
    }
    if (lit.red) OrDots(red, column, dots);
    if (lit.green) OrDots(green, column, dots);
  }
}

int DrawSignCharacter(int fontIndex, std::uint8_t byte, int smallTop, int column, int colour, PreviewPlanes& planes) {
  const GlyphRows glyph = SignGlyph(fontIndex, SignCharacterForPreview(byte));
  if (IsLargeFont(fontIndex)) {
    // Large glyphs always start at plane row 0 and ignore smallTop.
    PaintGlyph(glyph, 0, column, colour, planes);
    return AdvanceWidth(fontIndex, byte);
  }
  PaintGlyph(glyph, smallTop, column, colour, planes);
  const bool shadow = colour == kGreenShadowRed || colour == kRedShadowGreen;
  // A shadow colour widens a small-font character by one dot to hold its shadow column; large
  // fonts get no extra dot.
  return AdvanceWidth(fontIndex, byte) + (shadow ? 1 : 0);
}

int DrawPicture(const PictureRecord& record, int column, PreviewPlanes& planes) {
  const PictureGeometry g = GeometryOf(record);
  // Rows below the plane are not drawn; columns are clipped inside OrDots.
  for (int row = 0; row < std::min(g.rows, kPlaneRows); ++row) {
    for (int group = 0; group < g.groups; ++group) {
      // Each 8-dot group takes two bytes at DotOffset: the first for the red plane and the next
      // for green.
      const std::size_t at = DotOffset(g, row, group);
      // One group's byte, placed with the same shifting as a glyph row's dots.
      OrDots(planes.RedPlane[row], column + 8 * group, std::uint32_t{record[at]} << 24);
      OrDots(planes.GreenPlane[row], column + 8 * group, std::uint32_t{record[at + 1]} << 24);
    }
  }
  // A picture always advances by whole groups, a multiple of 8 dots.
  return 8 * g.groups;
}
