// Giving out file labels and picture labels in a site transmission.
#include "scheduler/transmit/file_labels.h"

std::uint8_t FileLabels::PictureLabel(int slot) {
  std::uint8_t& number = pictureNumbers_[static_cast<std::size_t>(slot)];
  if (number == kNoPictureNumber) number = static_cast<std::uint8_t>(pictureCounter_++);
  return static_cast<std::uint8_t>(labelLimit_ - number);
}

bool FileLabels::FileWritten() {
  labelLimit_ -= pictureCounter_;
  ++fileLabel_;
  return fileLabel_ <= labelLimit_ - kLabelReserve;
}
