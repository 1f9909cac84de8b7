// Packs readable glyph art ('#' lit, '.' dark, one string per row) into the sign's glyph layout at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// A 7-row glyph takes 16 bytes (two per row, the eighth row blank), a 16-row glyph 32;
// the first byte of a row holds its 8 leftmost dots, bit 7 leftmost.
inline constexpr std::size_t kSmallGlyphRows = 7;
inline constexpr std::size_t kLargeGlyphRows = 16;
inline constexpr std::size_t kSmallGlyphBytes = 16;
inline constexpr std::size_t kLargeGlyphBytes = 32;
inline constexpr std::size_t kGlyphsPerFont = 256;

using SmallFontGlyphs = std::array<std::uint8_t, kGlyphsPerFont * kSmallGlyphBytes>;
using LargeFontGlyphs = std::array<std::uint8_t, kGlyphsPerFont * kLargeGlyphBytes>;

// One glyph of a design, keyed by its sign character code. Every row has the
// same length, at most 16 dots.
template <std::size_t Rows>
struct GlyphArt {
  std::uint8_t code;
  std::array<std::string_view, Rows> rows;
};

// Glyphs a design leaves out stay blank. A malformed design fails to compile.
template <std::size_t Rows, std::size_t N>
consteval auto PackFont(const GlyphArt<Rows> (&art)[N]) {
  static_assert(Rows == kSmallGlyphRows || Rows == kLargeGlyphRows);
  constexpr std::size_t glyphBytes = Rows == kSmallGlyphRows ? kSmallGlyphBytes : kLargeGlyphBytes;
  std::array<std::uint8_t, kGlyphsPerFont * glyphBytes> glyphs{};
  std::array<bool, kGlyphsPerFont> seen{};
  for (const GlyphArt<Rows>& glyph : art) {
    if (seen[glyph.code]) throw std::logic_error("a character is drawn twice");
    seen[glyph.code] = true;
    const std::size_t width = glyph.rows[0].size();
    if (width == 0 || width > 16) throw std::logic_error("a glyph is empty or wider than 16 dots");
    for (std::size_t r = 0; r < Rows; ++r) {
      if (glyph.rows[r].size() != width) throw std::logic_error("the rows of a glyph differ in length");
      unsigned bits = 0;
      for (std::size_t c = 0; c < width; ++c) {
        const char dot = glyph.rows[r][c];
        if (dot != '#' && dot != '.') throw std::logic_error("a glyph row holds something other than '#' and '.'");
        if (dot == '#') bits |= 0x8000u >> c;
      }
      const std::size_t at = glyph.code * glyphBytes + 2 * r;
      glyphs[at] = static_cast<std::uint8_t>(bits >> 8);
      glyphs[at + 1] = static_cast<std::uint8_t>(bits & 0xFF);
    }
  }
  return glyphs;
}

// The double-width form of a 7-row font: every dot becomes two. Its glyphs must be at most 8 dots wide.
consteval SmallFontGlyphs DoubleWidth(const SmallFontGlyphs& font) {
  SmallFontGlyphs doubled{};
  for (std::size_t row = 0; row < font.size(); row += 2) {
    if (font[row + 1] != 0) throw std::logic_error("a glyph is too wide to double");
    unsigned bits = 0;
    for (int dot = 0; dot < 8; ++dot) {
      if (font[row] & (0x80 >> dot)) bits |= 0xC000u >> (2 * dot);
    }
    doubled[row] = static_cast<std::uint8_t>(bits >> 8);
    doubled[row + 1] = static_cast<std::uint8_t>(bits & 0xFF);
  }
  return doubled;
}
