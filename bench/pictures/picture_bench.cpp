// Picture loading: decoding each fixture format (metafiles through their child process) and the crop and record.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "writer/decoders/picture_file.h"
#include "writer/engine/picture_conversion.h"

namespace {

const std::filesystem::path kPictures = std::filesystem::path(PANEL_TEST_DATA) / "pictures";

void DecodeFixture(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    Result<RgbImage> image = DecodePictureFile(kPictures / name);
    if (!image) state.SkipWithError(image.Reason().c_str());
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK_CAPTURE(DecodeFixture, png, "pattern.png");
BENCHMARK_CAPTURE(DecodeFixture, jpeg, "pattern.jpg");
BENCHMARK_CAPTURE(DecodeFixture, emf_in_child, "pattern.emf");
BENCHMARK_CAPTURE(DecodeFixture, wmf_in_child, "pattern.wmf");

// A photo-sized image into the largest frame the lists offer, then its record.
void CropReduceAndRecord(benchmark::State& state) {
  RgbImage image(720, 480);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      image.Set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x + y)});
    }
  }
  for (auto _ : state) {
    const PictureRecord record = RecordOfPreview(CropAndReduce(image, {64, 256}, false));
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(CropReduceAndRecord);

}  // namespace
