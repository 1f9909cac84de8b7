// The glyphs of the sign's fonts, one array per font, each built from its design source at compile time.
#pragma once

#include "preview/fonts/font_art.h"

// Font indices 0..5, by character code.
extern const SmallFontGlyphs kSans7Glyphs;
extern const SmallFontGlyphs kSans7WideGlyphs;
extern const SmallFontGlyphs kSans7DoubleGlyphs;
extern const SmallFontGlyphs kSans7DoubleWideGlyphs;
extern const SmallFontGlyphs kSerif7Glyphs;
extern const SmallFontGlyphs kSerif7DoubleGlyphs;
// Font index 6 and 8, by character code.
extern const LargeFontGlyphs kSans16Glyphs;
extern const LargeFontGlyphs kSerif16Glyphs;
