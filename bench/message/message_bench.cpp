// Encoding, saving and loading the largest message: 65,536 mixed entries and 26 pictures of 64 x 256.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "model/message_file.h"
#include "protocol/code_page.h"
#include "protocol/encoder.h"

namespace {

// Builds a message filled to capacity: a cycle of eight entry kinds fills all but kPictureSlots
// places, then one picture code per slot is appended with a pattern in that slot's picture record.
std::unique_ptr<VXM48_SIGN> FullMessage() {
  auto model = std::make_unique<VXM48_SIGN>();
  const MessageEntry cycle[] = {
      MakeCharacterEntry('A'),         MakeCharacterEntry(0xE9), MakeCodeEntry(1013), MakeCodeEntry(3010),
      MakeDoubleByteEntry(0xB0, 0xA1), MakeLineBreakEntry(),     MakeCodeEntry(5007), MakeCodeEntry(7012)};
  // Stopping at kCapacity minus kPictureSlots leaves room for one picture code per slot.
  for (int i = 0; model->Count() < VXM48_SIGN::kCapacity - kPictureSlots; ++i) model->AppendEntry(cycle[i % 8]);
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    model->AppendEntry(MakeCodeEntry(PictureCodeOfSlot(slot)));
    PictureRecord& record = model->Picture(slot);
    // Byte i takes the low eight bits of i * 37 + slot, so each slot's record differs from the
    // others.
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 37 + slot);
    record[0] = kPictureMarker;
    record[1] = 64;
    record[2] = 0;  // 256 columns
  }
  model->RecountPictures();
  return model;
}

void EncodeFullMessage(benchmark::State& state) {
  const auto model = FullMessage();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = EncodeMessage(*model, WriterTarget(0));
    ConvertCodePage(out, 0);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // Taken from the last iteration; the byte rate assumes every iteration encodes the same size.
  state.counters["command_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(EncodeFullMessage)->Unit(benchmark::kMillisecond);

void SaveAndLoadFullMessage(benchmark::State& state) {
  const auto model = FullMessage();
  auto loaded = std::make_unique<VXM48_SIGN>();
  const auto path = std::filesystem::temp_directory_path() / ("panel-bench-" + std::to_string(::getpid()) + ".msg");
  // Each iteration saves to the same path and loads back into the same model, so both are timed
  // together.
  for (auto _ : state) {
    if (!SaveMessageFile(*model, path) || !LoadMessageFile(*loaded, path)) state.SkipWithError("save or load failed");
  }
  // The size left by the last save.
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(SaveAndLoadFullMessage)->Unit(benchmark::kMillisecond);

}  // namespace
