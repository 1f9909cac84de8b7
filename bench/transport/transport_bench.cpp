// Streaming a 100 KB command file to a virtual sign that reads at a serial line's pace,
// on a pseudo-terminal or behind a loopback TCP port.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "protocol/com_port_router.h"
#include "protocol/encoder.h"
#include "protocol/transmission_run.h"
#include "tools/virtualsign/child_process.h"

namespace {

constexpr std::size_t kTargetBytes = 100 * 1024;
constexpr int kPort = 1;

// Text and pictures as an operator would send them: one long text block and
// 48 x 96 pictures until the command file reaches 100 KB.
std::vector<std::uint8_t> CommandFile() {
  auto model = std::make_unique<VXM48_SIGN>();
  for (int i = 0; i < 45'000; ++i) model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>('a' + i % 26)));
  std::vector<std::uint8_t> file;
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    model->AppendEntry(MakeCodeEntry(PictureCodeOfSlot(slot)));
    PictureRecord& record = model->Picture(slot);
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 37 + slot);
    record[0] = kPictureMarker;
    record[1] = 48;
    record[2] = 96;
    model->RecountPictures();
    file = EncodeMessage(*model, WriterTarget(0));
    if (file.size() >= kTargetBytes) break;
  }
  return file;
}

// Silent observer: the benchmark measures the port and the run, not a console.
class QuietObserver final : public RunObserver {
 public:
  void MonitorLine(std::string_view) override {}
  void Progress(std::size_t, std::size_t) override {}
  void ShowMessage(std::string_view text) override { message = text; }
  void Pump() override {}
  std::string message;
};

double ProcessCpuSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// state.range(0): the pace of the sign in bit/s, which is also the line's speed;
// state.range(1): 0 for a pseudo-terminal, 1 for a loopback TCP port.
void StreamToPacedSign(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  const std::vector<std::uint8_t> file = CommandFile();
  std::vector<std::string> args{"--pace", std::to_string(baud)};
  if (state.range(1) == 1) args.insert(args.end(), {"--listen", "127.0.0.1:0"});
  auto sign = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
  if (!sign) {
    state.SkipWithError(sign.Reason().c_str());
    return;
  }
  ComPortRouter port;
  port.MapPort(kPort, (*sign)->DevicePath());
  if (port.Open(kPort) != 0) {
    state.SkipWithError(port.LastErrorMessage(kPort).c_str());
    return;
  }
  if (port.ConfigureLine(kPort, baud == 9600 ? kBaud9600 : kBaud38400, kLineMode8N1) != 0) {
    state.SkipWithError(port.LastErrorMessage(kPort).c_str());
    return;
  }
  // A pseudo-terminal takes a whole block ahead of a paced reader, as the runs
  // of the programs allow for: a block can have reached the sign once its line time has passed.
  RunTiming timing;
  timing.lineRate = baud;

  double wall = 0;
  double cpu = 0;
  RunResult result;
  for (auto _ : state) {
    QuietObserver observer;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    result = TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(file);
    cpu += ProcessCpuSeconds() - cpuStart;
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.AllAccepted()) {
      state.SkipWithError(("run failed: " + result.reason + observer.message).c_str());
      break;
    }
    if (port.Clear(kPort) < 0) {
      state.SkipWithError(port.LastErrorMessage(kPort).c_str());
      break;
    }
  }
  (void)port.Close(kPort);  // closing always succeeds
  const double runs = static_cast<double>(state.iterations());
  const double lineSeconds = static_cast<double>(file.size()) * 10.0 / baud;
  state.counters["bytes"] = static_cast<double>(file.size());
  state.counters["checkpoints"] = result.checkpoints;
  state.counters["wall_per_line_time"] = wall / runs / lineSeconds;
  state.counters["cpu_ns_per_byte"] = cpu / runs / static_cast<double>(file.size()) * 1e9;
}

BENCHMARK(StreamToPacedSign)
    ->ArgNames({"pace", "tcp"})
    ->ArgsProduct({{38400, 9600}, {0, 1}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
