// The preview as plain text, for terminals and scripts.
#pragma once

#include <string>

#include "preview/preview_planes.h"

// height lines of width characters, each ending in '\n': '.' dark, 'R' red, 'G' green, 'Y' both.
// Dots past the planes are dark; a size of 0 gives no lines.
std::string PreviewText(const PreviewPlanes& planes, int height, int width);
