// Indexing the double-byte glyph tables and drawing their glyphs.
#include "preview/double_byte_glyphs.h"

#include "preview/glyph_painter.h"
#include "preview/preview_style.h"

namespace {

constexpr int kFirstLead = 0xA1;
constexpr int kGb2312LastLead = 0xF7;
constexpr int kGb2312Trails = 94;
constexpr int kBig5Trails = 157;
// Big5 trails 0x40..0x7E take offsets 0..62 of a lead's row, and 0xA1..0xFE follow at 63..156,
// giving the 157 per lead.
constexpr int kBig5LowTrails = 0x7E - 0x40 + 1;  // 63

constexpr int kSimplifiedChinese = 4;

}  // namespace

std::optional<int> Gb2312GlyphIndex(std::uint8_t lead, std::uint8_t trail) {
  if (lead < kFirstLead || lead > kGb2312LastLead || trail < 0xA1 || trail > 0xFE) return std::nullopt;
  // Lead 0xB0, trail 0xA1 gives (0xB0 - 0xA1) * 94 + 0 = 1410; the largest pair, 0xF7 0xFE, gives
  // 86 * 94 + 93 = 8177, the table's last glyph.
  return (lead - kFirstLead) * kGb2312Trails + (trail - 0xA1);
}

std::optional<int> Big5GlyphIndex(std::uint8_t lead, std::uint8_t trail) {
  // The lead has no upper bound here; the index check below is what keeps the result inside the
  // table. Lead 0xA4, trail 0xA1 gives 3 * 157 + 63 = 534.
  if (lead < kFirstLead) return std::nullopt;
  int offset;
  if (trail >= 0x40 && trail <= 0x7E) {
    offset = trail - 0x40;
  } else if (trail >= 0xA1 && trail <= 0xFE) {
    offset = kBig5LowTrails + (trail - 0xA1);
  } else {
    return std::nullopt;
  }
  const int index = (lead - kFirstLead) * kBig5Trails + offset;
  if (index >= kBig5GlyphCount) return std::nullopt;
  return index;
}

std::optional<std::span<const std::uint8_t, kWideGlyphBytes>> WideGlyph(std::uint8_t lead, std::uint8_t trail,
                                                                        int language) {
  // Languages below 4 have no double-byte table; 4 picks GB2312 and every higher value Big5.
  if (language < kSimplifiedChinese) return std::nullopt;
  const bool simplified = language == kSimplifiedChinese;
  const auto index = simplified ? Gb2312GlyphIndex(lead, trail) : Big5GlyphIndex(lead, trail);
  if (!index) return std::nullopt;
  const std::uint8_t* table = simplified ? kGb2312Glyphs.data() : kBig5Glyphs.data();
  // The glyph's 32 bytes start at index * 32 in the chosen table.
  return std::span<const std::uint8_t, kWideGlyphBytes>(table + std::size_t(*index) * kWideGlyphBytes, kWideGlyphBytes);
}

int DrawWideGlyph(std::uint8_t lead, std::uint8_t trail, int column, std::uint8_t style, PreviewPlanes& planes,
                  int language) {
  constexpr int kAdvance = 16;
  const auto glyph = WideGlyph(lead, trail, language);
  if (!glyph) return kAdvance;
  GlyphRows rows;
  rows.count = 16;
  // The two bytes of a row join into one 16-bit value with the first byte high, so bit 7 of the
  // first byte stays the leftmost dot.
  for (int r = 0; r < 16; ++r) rows.rows[r] = static_cast<std::uint16_t>((*glyph)[2 * r] << 8 | (*glyph)[2 * r + 1]);
  PaintGlyph(rows, 0, column, ColourForCharacter(ColourOfStyle(style), 0), planes);
  return kAdvance;
}
