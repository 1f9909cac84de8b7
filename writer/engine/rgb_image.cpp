// Decoded pixels as the picture core takes them.
#include "writer/engine/rgb_image.h"

#include <algorithm>

// Negative sizes clamp to 0, so the byte count is never negative; each pixel's three bytes are
// filled in R, G, B order.
RgbImage::RgbImage(int width, int height, Rgb fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  bytes_.resize(3 * static_cast<std::size_t>(width_) * height_);
  for (std::size_t at = 0; at < bytes_.size(); at += 3) {
    bytes_[at] = fill.r;
    bytes_[at + 1] = fill.g;
    bytes_[at + 2] = fill.b;
  }
}

// Offset is 3 * (y * width + x) with no bounds check, so in a 4-wide image pixel (1, 2) starts at
// byte 27.
Rgb RgbImage::At(int x, int y) const {
  const std::size_t at = Offset(x, y);
  return {bytes_[at], bytes_[at + 1], bytes_[at + 2]};
}

void RgbImage::Set(int x, int y, Rgb colour) {
  const std::size_t at = Offset(x, y);
  bytes_[at] = colour.r;
  bytes_[at + 1] = colour.g;
  bytes_[at + 2] = colour.b;
}
