// The dots of a stored picture as the picture view draws them.
#include "preview/picture_dots.h"

#include <algorithm>

namespace {

constexpr int kMostPitch = 8;

}  // namespace

DotGeometry PictureDotGeometry(int width, int height, int areaWidth, int areaHeight) {
  int pitch = kMostPitch;
  if (width > 0) pitch = std::min(pitch, areaWidth / width);
  if (height > 0) pitch = std::min(pitch, areaHeight / height);
  pitch = std::max(pitch, 1);
  // A gap of one dot between dots from a pitch of 3, as on the sign.
  const int size = pitch >= 3 ? pitch - 1 : pitch;
  return {pitch, size, size >= 4 ? DotShape::Circle : size >= 2 ? DotShape::Square : DotShape::Pixel};
}

std::vector<PreviewDot> PictureDots(const PictureRecord& record, const DotGeometry& geometry) {
  const PictureGeometry g = GeometryOf(record);
  std::vector<PreviewDot> dots;
  for (int row = 0; row < g.rows; ++row) {
    for (int group = 0; group < g.groups; ++group) {
      const std::size_t at = DotOffset(g, row, group);
      const std::uint8_t red = record[at], green = record[at + 1];
      for (int k = 0; k < 8 && 8 * group + k < g.width; ++k) {
        const bool r = (red & (0x80 >> k)) != 0, gr = (green & (0x80 >> k)) != 0;
        if (!r && !gr) continue;
        const DotColour colour = r && gr ? DotColour::Yellow : r ? DotColour::Red : DotColour::Green;
        dots.push_back({(8 * group + k) * geometry.pitch, row * geometry.pitch, geometry.size, geometry.shape, colour});
      }
    }
  }
  return dots;
}
