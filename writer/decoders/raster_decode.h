// Pixels from Qt images: JPEG, BMP and PNG bytes, and any QImage a renderer drew.
#pragma once

#include <cstdint>
#include <span>

#include "model/result.h"
#include "writer/engine/rgb_image.h"

class QImage;

// The image's pixels; transparent parts lie on white, as on the dialog's page.
RgbImage RgbImageOf(const QImage& image);
// Decodes bytes in the named Qt format ("jpeg", "bmp", "png"); the reason is Qt's.
Result<RgbImage> DecodeRasterBytes(std::span<const std::uint8_t> bytes, const char* format);
