// Reading and writing setup.ini with explicit little-endian fields.
#include "model/settings.h"

#include <array>
#include <vector>

#include "model/byte_io.h"
#include "model/file_io.h"
#include "model/picture_frame.h"

namespace {

// The fields in file order; works for reading and writing alike.
template <typename S>
auto Fields(S& s) {
  return std::array{&s.PortIndex,  &s.PictureLines, &s.PictureCols,     &s.PictureLinesIndex, &s.PictureColsIndex,
                    &s.SignHeight, &s.SignWidth,    &s.SignHeightIndex, &s.SignWidthIndex,    &s.Language};
}

void ApplyClamps(Settings& s) {
  const SignSize size = ClampSignSize(s.SignHeight, s.SignWidth);
  s.SignHeight = size.height;
  s.SignWidth = size.width;
  if (s.Language > 7) s.Language = 0;
  // A frame typed into the dialog was clamped there; one edited into the file is clamped the same way.
  const PictureFrame frame = ClampPictureFrame({s.PictureLines, s.PictureCols});
  s.PictureLines = frame.lines;
  s.PictureCols = frame.cols;
}

}  // namespace

SignSize ClampSignSize(int height, int width) {
  SignSize size{height, width};
  if (size.height < kMinSignHeight) size.height = kMinSignHeight;
  if (size.height > kMaxSignHeight) size.height = kMaxSignHeight;
  if (size.width < kMinSignWidth) size.width = kNarrowSignWidth;
  if (size.width > kMaxSignWidth) size.width = kMaxSignWidth;
  return size;
}

void LoadSettings(Settings& settings, const std::filesystem::path& folder) {
  // A missing file (a first start) or one that cannot be read leaves the fields
  // as they are; the clamps apply either way, so the sign is never 0 x 0 dots.
  if (const auto bytes = ReadWholeFile(folder / kSettingsFileName, 1024 * 1024)) {
    const auto fields = Fields(settings);
    const std::span<const std::uint8_t> data = *bytes;
    for (std::size_t i = 0; i < kSettingsFields && 4 * (i + 1) <= data.size(); ++i) {
      *fields[i] = ReadInt32LE(data.subspan(4 * i).first<4>());
    }
  } else if (settings.PictureLines == 0 && settings.PictureCols == 0 && settings.PictureLinesIndex == 0 &&
             settings.PictureColsIndex == 0) {
    // The picture dialog's boxes then show their first items: the frame is that size, not 0 x 0.
    settings.PictureLines = kFirstPictureLines;
    settings.PictureCols = kFirstPictureCols;
  }
  ApplyClamps(settings);
}

bool SaveSettings(const Settings& settings, const std::filesystem::path& folder) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kSettingsBytes);
  for (const std::int32_t* field : Fields(settings)) AppendInt32LE(bytes, *field);
  return WriteFileAtomically(folder / kSettingsFileName, bytes).Ok();
}
