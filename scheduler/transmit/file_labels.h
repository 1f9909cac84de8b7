// The labels of one site transmission: message files rise from '%', pictures fall from '}'.
#pragma once

#include <array>
#include <cstdint>

#include "model/picture_record.h"

// The first file label of a site transmission and the first label limit.
inline constexpr char kFirstFileLabel = '%';
inline constexpr char kFirstLabelLimit = '}';
// A message is sent only while its file label stays this far below the label limit.
inline constexpr int kLabelReserve = 5;
// The most message files a site transmission sends when none of them uses a picture (83).
inline constexpr int kMostFilesPerSite = kFirstLabelLimit - kLabelReserve - kFirstFileLabel;

class FileLabels {
 public:
  FileLabels() { pictureNumbers_.fill(kNoPictureNumber); }

  // The label of the next message file.
  std::uint8_t FileLabel() const { return static_cast<std::uint8_t>(fileLabel_); }
  // The label of a picture slot in the current message: numbered on its first use in this site
  // transmission, labelled down from the current label limit.
  std::uint8_t PictureLabel(int slot);
  // The current message's command file is written: the label limit is lowered by every picture
  // numbered so far, and the next file label is taken. False when that leaves the file label too
  // close to the limit: the current message must not be sent, nor any after it.
  bool FileWritten();

 private:
  static constexpr std::uint8_t kNoPictureNumber = 0xFF;

  int fileLabel_ = kFirstFileLabel;
  int labelLimit_ = kFirstLabelLimit;
  std::array<std::uint8_t, kPictureSlots> pictureNumbers_{};
  int pictureCounter_ = 0;
};
