// ORing glyphs into the preview planes in the colours of the running style.
#pragma once

#include "writer/engine/preview/preview_planes.h"

// ORs glyph into planes with its top row at row top and its leftmost dot at
// column, in colour (a PreviewColour; the mix colour must be resolved first).
// Rainbow bands follow the glyph's row count (7 rows, or 16). Dots that fall
// outside the planes are dropped.
void PaintGlyph(const GlyphRows& glyph, int top, int column, int colour, PreviewPlanes& planes);
