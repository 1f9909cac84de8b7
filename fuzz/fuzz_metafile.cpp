// Fuzzes the metafile decoders in this process: the first byte picks EMF or WMF, the rest is the file.
// A decoded picture must be the size its pixels claim and within the frame limit.
#include <cstdlib>
#include <span>

#include "writer/decoders/metafile_frame.h"
#include "writer/decoders/metafile_render.h"

namespace {

// Frames past this only spend the fuzzer's time on painting white; the program's child limits cover them.
constexpr int kMostFuzzedDots = 1024;

bool HugeFrame(std::span<const std::uint8_t> file, bool wmf) {
  DotSize dots;
  if (wmf) {
    const Result<PlaceableFrame> frame = ReadPlaceableFrame(file);
    if (frame) dots = frame->dots;
  } else {
    const Result<EmfFrame> frame = ReadEmfFrame(file);
    if (frame) dots = frame->dots;
  }
  return dots.width > kMostFuzzedDots || dots.height > kMostFuzzedDots;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::span<const std::uint8_t> file(data + 1, size - 1);
  const bool wmf = (data[0] & 1) != 0;
  if (HugeFrame(file, wmf)) return 0;
  const Result<RgbImage> image = wmf ? RenderWmf(file) : RenderEmf(file);
  if (!image) {
    if (image.Reason().empty()) std::abort();  // every refusal says why
    return 0;
  }
  const auto expected = 3 * static_cast<std::size_t>(image->Width()) * image->Height();
  if (image->Bytes().size() != expected || image->Width() > kMostMetafileDots || image->Height() > kMostMetafileDots) {
    std::abort();
  }
  return 0;
}
