// ORing glyphs into the preview planes in the colours of the running style.
#pragma once

#include <cstdint>

#include "model/picture_record.h"
#include "preview/preview_planes.h"

// ORs glyph into planes with its top row at row top and its leftmost dot at
// column, in colour (a PreviewColour; the mix colour must be resolved first).
// Rainbow bands follow the glyph's row count (7 rows, or 16). Dots that fall
// outside the planes are dropped.
void PaintGlyph(const GlyphRows& glyph, int top, int column, int colour, PreviewPlanes& planes);

// Draws one single-byte character (a code-page byte, remapped here) in a sign
// font: a 16-row font at row 0, a 7-row font with its top row at smallTop.
// Returns its advance: the font's width, one dot more for a 7-row glyph with a shadow.
int DrawSignCharacter(int fontIndex, std::uint8_t byte, int smallTop, int column, int colour, PreviewPlanes& planes);

// ORs a stored picture's red and green dots into planes, its top row at row 0
// and its leftmost dot at column. Returns its advance: its whole eight-dot groups.
int DrawPicture(const PictureRecord& record, int column, PreviewPlanes& planes);
