// The sign's fonts as the preview draws them: glyphs by font index and advance widths.
#pragma once

#include <cstdint>

#include "preview/preview_planes.h"

// Font indices 0..5 are the 7-row fonts; 6 is Sans serif 16 and every higher index Serif 16.
inline constexpr int kFirstLargeFont = 6;
inline bool IsLargeFont(int fontIndex) { return fontIndex >= kFirstLargeFont; }

// The glyph of a sign character (a byte already remapped) in a font: 7 rows
// for the small fonts, 16 for the large ones. Characters a font does not
// design are blank.
GlyphRows SignGlyph(int fontIndex, std::uint8_t signCharacter);

// The distance to the next character of a byte in a font, in dots.
int AdvanceWidth(int fontIndex, std::uint8_t byte);
