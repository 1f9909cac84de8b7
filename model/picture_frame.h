// The picture frame (lines x columns) and the largest one a picture record can carry.
#pragma once

namespace picture_limits {
inline constexpr int kMaxLines = 94;       // the most rows a picture block sends
inline constexpr int kMaxCols = 256;       // the widest sign; stored with width byte 0
inline constexpr int kMaxDotBytes = 4605;  // a record's 4,608 bytes less its 3-byte header
}  // namespace picture_limits

struct PictureFrame {
  int lines = 0;
  int cols = 0;

  friend bool operator==(const PictureFrame&, const PictureFrame&) = default;
};

// Negative sizes become 0, lines at most 94, then columns are reduced (in whole
// groups of eight) until rows x groups x 2 dot bytes fit in a record.
PictureFrame ClampPictureFrame(PictureFrame frame);
