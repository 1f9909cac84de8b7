// Reading a picture record's header without trusting it.
#include "model/picture_record.h"

#include <algorithm>

PictureGeometry GeometryOf(const PictureRecord& record) {
  PictureGeometry g;
  g.height = record[1];
  g.width = record[2];
  // The 256-dot frame does not fit the width byte; it is stored as 0.
  if (g.width == 0 && g.height > 0) g.width = 256;
  g.groups = (g.width + 7) / 8;
  const std::size_t rowBytes = 2 * static_cast<std::size_t>(g.groups);
  const std::size_t room = kPictureRecordBytes - kPictureHeaderBytes;
  g.rows = rowBytes == 0 ? g.height : std::min<int>(g.height, static_cast<int>(room / rowBytes));
  return g;
}
