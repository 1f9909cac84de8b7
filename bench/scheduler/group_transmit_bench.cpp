// A group transmission of 20 sites, 3 messages of 2,000 characters each, to a virtual sign that
// reads at 9600 bit/s: wall time over the time the line needs for every byte sent.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "model/message_file.h"
#include "protocol/termios_port.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/site_transmission.h"
#include "tools/virtualsign/child_process.h"

namespace {

constexpr int kSites = 20;
constexpr int kMessagesPerSite = 3;
constexpr int kCharacters = 2000;
constexpr int kBaud = 9600;
constexpr int kPort = 1;

// Counts what goes onto the line; everything else is the port's.
class CountingPort final : public SerialPort {
 public:
  explicit CountingPort(SerialPort& port) : port_(port) {}
  std::size_t written = 0;

  int Open(int port) override { return port_.Open(port); }
  int Close(int port) override { return port_.Close(port); }
  int ConfigureLine(int port, int baudCode, int lineMode) override { return port_.ConfigureLine(port, baudCode, lineMode); }
  int SetTimeouts(int port, int totalMs, int intervalMs) override { return port_.SetTimeouts(port, totalMs, intervalMs); }
  int Write(int port, std::span<const std::uint8_t> bytes) override {
    const int put = port_.Write(port, bytes);
    if (put > 0) written += static_cast<std::size_t>(put);
    return put;
  }
  int Read(int port, std::span<std::uint8_t> buffer) override { return port_.Read(port, buffer); }
  int LineStatus(int port) override { return port_.LineStatus(port); }
  int Clear(int port) override { return port_.Clear(port); }
  std::string LastErrorMessage(int port) const override { return port_.LastErrorMessage(port); }

 private:
  SerialPort& port_;
};

class QuietObserver final : public TransmitObserver {
 public:
  void MonitorLine(std::string_view) override {}
  void Progress(std::size_t, std::size_t) override {}
  void ShowMessage(std::string_view text) override { message = text; }
  void Pump() override {}
  void FileName(std::string_view) override {}
  void SiteReached(int) override {}
  void Pause(int) override {}
  std::string message;
};

void GroupTransmission(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / ("group-transmit-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(MessageFolder(home));
  auto store = std::make_unique<SiteStore>();
  (void)store->ValidateStore();
  auto message = std::make_unique<VXM48_SIGN>();
  for (int i = 0; i < kCharacters; ++i) message->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>('a' + i % 26)));
  for (int site = 0; site < kSites; ++site) {
    (void)store->AddSite("Site " + std::to_string(site), 0);
    for (int record = 0; record < kMessagesPerSite; ++record) {
      const std::string name = "s" + std::to_string(site) + "m" + std::to_string(record) + ".msg";
      (void)SaveMessageFile(*message, MessageFolder(home) / name);
      (void)store->AddMessage(site, name);
    }
  }
  auto sign = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
                                        {"--pace", std::to_string(kBaud)});
  if (!sign) {
    state.SkipWithError(sign.Reason().c_str());
    return;
  }
  TermiosPort serial(ComPortMap{(*sign)->DevicePath(), "/dev/null", "/dev/null", "/dev/null"});
  CountingPort port(serial);
  TransmitRequest request;
  request.scope = TransmitRequest::Scope::CurrentGroup;
  request.group = 0;
  request.site = 0;
  request.sendTime = false;
  request.programFolder = home;
  double wall = 0;
  for (auto _ : state) {
    QuietObserver observer;
    port.written = 0;
    const auto start = std::chrono::steady_clock::now();
    const TransmitOutcome outcome = RunTransmission(port, *store, request, observer);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.everythingAccepted || outcome.sitesSent != kSites) {
      state.SkipWithError(("not every block was accepted: " + observer.message).c_str());
      break;
    }
  }
  const double lineSeconds = static_cast<double>(port.written) * 10.0 / kBaud;
  state.counters["bytes"] = static_cast<double>(port.written);
  state.counters["line_s"] = lineSeconds;
  state.counters["wall_s"] = wall;
  state.counters["wall_per_line_time"] = wall / lineSeconds;
  std::filesystem::remove_all(home);
}
BENCHMARK(GroupTransmission)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

