// Group transmissions to virtual signs that read at 9600 bit/s, 3 messages of 2,000 characters a site:
// 20 sites on one port, and 40 sites on four ports sent in parallel, with and without the transmission
// history recording each site; wall time over the time one line needs for every byte sent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "history/transmission_recorder.h"
#include "model/message_file.h"
#include "protocol/com_port_router.h"
#include "protocol/forwarding_port.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/parallel_transmission.h"
#include "scheduler/transmit/site_transmission.h"
#include "tools/virtualsign/child_process.h"

namespace {

constexpr int kSites = 20;
constexpr int kMessagesPerSite = 3;
constexpr int kCharacters = 2000;
constexpr int kBaud = 9600;

// Counts what goes onto the line; everything else is the port's.
class CountingPort : public ForwardingPort {
 public:
  CountingPort(SerialPort& port, std::atomic<std::size_t>& written) : ForwardingPort(port), written_(written) {}

  int Write(int port, std::span<const std::uint8_t> bytes) override {
    const int put = ForwardingPort::Write(port, bytes);
    if (put > 0) written_ += static_cast<std::size_t>(put);
    return put;
  }

 private:
  std::atomic<std::size_t>& written_;
};

// Holds the port a counting port counts for, made before it (a base comes before the members).
struct OwnedPort {
  std::unique_ptr<SerialPort> port;
};

// The same, owning its port: one for each run of a parallel transmission.
class OwnCountingPort final : private OwnedPort, public CountingPort {
 public:
  OwnCountingPort(std::unique_ptr<SerialPort> port, std::atomic<std::size_t>& written)
      : OwnedPort{std::move(port)}, CountingPort(*OwnedPort::port, written) {}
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

// A store of sites with kMessagesPerSite messages each, site s on COM (1 + s % ports), and their files.
std::unique_ptr<SiteStore> StoreOfSites(const std::filesystem::path& home, int sites, int ports) {
  std::filesystem::create_directories(MessageFolder(home));
  auto store = std::make_unique<SiteStore>();
  (void)store->ValidateStore();
  auto message = std::make_unique<VXM48_SIGN>();
  for (int i = 0; i < kCharacters; ++i)
    message->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>('a' + i % 26)));
  for (int site = 0; site < sites; ++site) {
    const std::string name = "Site " + std::to_string(site);
    (void)store->AddSite(name, 0);
    (void)store->SetSite(site, {name, "Z00", 4, 144, -1, 1 + site % ports});
    for (int record = 0; record < kMessagesPerSite; ++record) {
      const std::string file = "s" + std::to_string(site) + "m" + std::to_string(record) + ".msg";
      (void)SaveMessageFile(*message, MessageFolder(home) / file);
      (void)store->AddMessage(site, file);
    }
  }
  return store;
}

// Sends the root group of `sites` sites over `ports` paced signs, in parallel when asked.
void GroupOverPorts(benchmark::State& state, int sites, int ports, bool parallel, bool history = false) {
  const auto home = std::filesystem::temp_directory_path() / ("group-transmit-bench-" + std::to_string(::getpid()));
  const auto store = StoreOfSites(home, sites, ports);
  std::vector<std::unique_ptr<VirtualSignProcess>> signs;
  for (int port = 0; port < ports; ++port) {
    auto sign = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign",
                                          {"--pace", std::to_string(kBaud)});
    if (!sign) {
      state.SkipWithError(sign.Reason().c_str());
      return;
    }
    signs.push_back(std::move(*sign));
  }
  const auto mapped = [&signs] {
    auto router = std::make_unique<ComPortRouter>();
    for (std::size_t port = 0; port < signs.size(); ++port) {
      router->MapPort(static_cast<int>(port) + 1, signs[port]->DevicePath());
    }
    return router;
  };
  std::atomic<std::size_t> written = 0;
  const auto sharedPort = mapped();
  CountingPort port(*sharedPort, written);
  const PortFactory factory = [&] { return std::make_unique<OwnCountingPort>(mapped(), written); };
  TransmitRequest request;
  request.scope = TransmitRequest::Scope::CurrentGroup;
  request.group = 0;
  request.site = 0;
  request.sendTime = false;
  request.homeFolder = home;
  double wall = 0;
  for (auto _ : state) {
    QuietObserver quiet;
    std::optional<TransmissionRecorder> recorder;
    if (history) recorder.emplace(quiet, home, RunStartOf(*store, request, kProgramSignctl, parallel, 0));
    TransmitObserver& observer = recorder ? static_cast<TransmitObserver&>(*recorder) : quiet;
    written = 0;
    const auto start = std::chrono::steady_clock::now();
    const TransmitOutcome outcome = parallel ? RunParallelTransmission(factory, *store, request, observer)
                                             : RunTransmission(port, *store, request, observer);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.everythingAccepted || outcome.sitesSent != sites) {
      state.SkipWithError(("not every block was accepted: " + quiet.message).c_str());
      break;
    }
  }
  const double lineSeconds = static_cast<double>(written.load()) * 10.0 / kBaud;
  state.counters["bytes"] = static_cast<double>(written.load());
  state.counters["line_s"] = lineSeconds;
  state.counters["wall_s"] = wall;
  state.counters["wall_per_line_time"] = wall / lineSeconds;
  std::filesystem::remove_all(home);
}

void GroupTransmission(benchmark::State& state) { GroupOverPorts(state, kSites, 1, false); }
BENCHMARK(GroupTransmission)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 40 sites, 10 on each of four ports, the ports at the same time.
void ParallelGroupTransmission(benchmark::State& state) { GroupOverPorts(state, 40, 4, true); }
BENCHMARK(ParallelGroupTransmission)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same, each site recorded in history.db once its tables are done.
void ParallelGroupTransmissionRecorded(benchmark::State& state) { GroupOverPorts(state, 40, 4, true, true); }
BENCHMARK(ParallelGroupTransmissionRecorded)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
