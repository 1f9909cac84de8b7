// Clamping a picture frame to what a picture record can hold.
#include "model/picture_frame.h"

#include <algorithm>

PictureFrame ClampPictureFrame(PictureFrame frame) {
  using namespace picture_limits;
  frame.lines = std::clamp(frame.lines, 0, kMaxLines);
  frame.cols = std::clamp(frame.cols, 0, kMaxCols);
  if (frame.lines > 0) {
    const int mostGroups = kMaxDotBytes / (2 * frame.lines);
    frame.cols = std::min(frame.cols, 8 * mostGroups);
  }
  return frame;
}
