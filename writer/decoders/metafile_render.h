// Metafiles rendered in this process at their declared frame, 96 dots per inch; for the decoder child and fuzzing.
#pragma once

#include <cstdint>
#include <span>

#include "model/result.h"
#include "writer/engine/rgb_image.h"

// An enhanced metafile through its SVG form (libemf2svg) drawn by QtSvg.
Result<RgbImage> RenderEmf(std::span<const std::uint8_t> file);
// A Windows metafile through libwmf's bitmap output.
Result<RgbImage> RenderWmf(std::span<const std::uint8_t> file);
