// Reading the declared frame of enhanced and placeable Windows metafiles.
#include "writer/decoders/metafile_frame.h"

#include <cmath>
#include <string>

#include "model/byte_io.h"

namespace {

// A frame 2540 hundredths of a millimetre wide is one inch, so it becomes 96 dots.
constexpr double kHundredthsOfMmPerInch = 2540;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;

// The span is not checked here, so each caller first checks that the file is long enough for the
// offsets it reads: 88 bytes for an enhanced header and 22 for a placeable one.
std::int32_t Int32At(std::span<const std::uint8_t> file, std::size_t at) {
  return ReadInt32LE(file.subspan(at).first<4>());
}
int Int16At(std::span<const std::uint8_t> file, std::size_t at) { return ReadInt16LE(file.subspan(at).first<2>()); }

}  // namespace

Result<DotSize> CheckedDots(double width, double height) {
  // fabs lets a frame given right to left or bottom up still measure. Rounding to the nearest dot
  // means a width of 0.4 becomes 0 and fails as empty.
  const double w = std::round(std::fabs(width)), h = std::round(std::fabs(height));
  // Written as a negation so that a NaN width or height also fails.
  if (!(w >= 1 && h >= 1)) return Failure{"the metafile declares an empty frame"};
  if (w > kMostMetafileDots || h > kMostMetafileDots) {
    return Failure{"the metafile declares a frame larger than " + std::to_string(kMostMetafileDots) + " x " +
                   std::to_string(kMostMetafileDots) + " dots"};
  }
  // Both values are at most kMostMetafileDots here, so the casts fit in an int.
  return DotSize{static_cast<int>(w), static_cast<int>(h)};
}

Result<EmfFrame> ReadEmfFrame(std::span<const std::uint8_t> file) {
  // A record type of 1 at offset 0 and the signature at offset 40 mark the header. Every field
  // this function reads lies within its first 88 bytes.
  if (file.size() < 88 || Int32At(file, 0) != 1 || static_cast<std::uint32_t>(Int32At(file, 40)) != kEmfSignature) {
    return Failure{"not an enhanced metafile"};
  }
  const double boundsLeft = Int32At(file, 8), boundsTop = Int32At(file, 12);
  const double frameLeft = Int32At(file, 24), frameTop = Int32At(file, 28);
  const double frameRight = Int32At(file, 32), frameBottom = Int32At(file, 36);
  const double deviceX = Int32At(file, 72), deviceY = Int32At(file, 76);
  const double millimetresX = Int32At(file, 80), millimetresY = Int32At(file, 84);
  // A zero or negative device size would divide by zero, or flip the mapping, when perUnitX and
  // perUnitY are worked out below.
  if (deviceX <= 0 || deviceY <= 0 || millimetresX <= 0 || millimetresY <= 0) {
    return Failure{"the metafile's header names no reference device"};
  }
  // For example, a frame from 0 to 2540 gives 2540 * 96 / 2540 = 96 dots.
  const auto dots = CheckedDots((frameRight - frameLeft) * kMetafileDotsPerInch / kHundredthsOfMmPerInch,
                                (frameBottom - frameTop) * kMetafileDotsPerInch / kHundredthsOfMmPerInch);
  if (!dots) return Failure{dots.Reason()};
  // Hundredths of a millimetre to the reference device's dots.
  const double perUnitX = deviceX / millimetresX / 100, perUnitY = deviceY / millimetresY / 100;
  EmfFrame frame;
  // For example, a device 1920 dots across over 480 mm gives perUnitX = 0.04; a frameLeft of 2540
  // becomes 101.6 device dots, and the bounds' left is then subtracted from that.
  frame.left = frameLeft * perUnitX - boundsLeft;
  frame.top = frameTop * perUnitY - boundsTop;
  frame.width = (frameRight - frameLeft) * perUnitX;
  frame.height = (frameBottom - frameTop) * perUnitY;
  frame.dots = *dots;
  return frame;
}

bool IsPlaceable(std::span<const std::uint8_t> file) {
  // Int32At returns a signed value and the key is above the largest int32, so the comparison is
  // made unsigned. 22 bytes is the placeable header's size.
  return file.size() >= 22 && static_cast<std::uint32_t>(Int32At(file, 0)) == kPlaceableKey;
}

Result<PlaceableFrame> ReadPlaceableFrame(std::span<const std::uint8_t> file) {
  if (!IsPlaceable(file)) return Failure{"not a placeable metafile"};
  PlaceableFrame frame;
  frame.left = Int16At(file, 6);
  frame.top = Int16At(file, 8);
  frame.right = Int16At(file, 10);
  frame.bottom = Int16At(file, 12);
  // Read as unsigned, so a value above 32767 stays positive.
  frame.unitsPerInch = static_cast<std::uint16_t>(Int16At(file, 14));
  if (frame.unitsPerInch == 0) return Failure{"the metafile's header gives no units per inch"};
  // For example, a frame from 0 to 1440 at 1440 units per inch gives 96 dots.
  const auto dots = CheckedDots(double(frame.right - frame.left) * kMetafileDotsPerInch / frame.unitsPerInch,
                                double(frame.bottom - frame.top) * kMetafileDotsPerInch / frame.unitsPerInch);
  if (!dots) return Failure{dots.Reason()};
  frame.dots = *dots;
  return frame;
}
