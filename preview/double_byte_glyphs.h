// The 16 x 16 glyph tables of the double-byte characters: GB2312 and Big5.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "preview/preview_planes.h"

inline constexpr int kWideGlyphBytes = 32;  // 16 rows of two bytes, bit 7 of the first byte leftmost
inline constexpr int kGb2312GlyphCount = 8178;
inline constexpr int kBig5GlyphCount = 8192;

// Generated at build time from GNU Unifont.
extern const std::array<std::uint8_t, kGb2312GlyphCount * kWideGlyphBytes> kGb2312Glyphs;
extern const std::array<std::uint8_t, kBig5GlyphCount * kWideGlyphBytes> kBig5Glyphs;

// Glyph index of a pair in the GB2312 table (lead 0xA1..0xF7, trail 0xA1..0xFE).
std::optional<int> Gb2312GlyphIndex(std::uint8_t lead, std::uint8_t trail);
// Glyph index of a pair in the Big5 table (lead from 0xA1, trail 0x40..0x7E or 0xA1..0xFE).
std::optional<int> Big5GlyphIndex(std::uint8_t lead, std::uint8_t trail);

// The glyph of a pair in the table of the language (GB2312 for 4, Big5 above);
// none for a pair outside its table or a language without a table.
std::optional<std::span<const std::uint8_t, kWideGlyphBytes>> WideGlyph(std::uint8_t lead, std::uint8_t trail,
                                                                        int language);

// ORs the glyph of (lead, trail) into rows 0..15 of planes from column on, in
// the colour of the style's low nibble (the mix colour draws red). A pair
// outside its table draws nothing. Returns the advance: 16 dots, drawn or not.
int DrawWideGlyph(std::uint8_t lead, std::uint8_t trail, int column, std::uint8_t style, PreviewPlanes& planes,
                  int language);
