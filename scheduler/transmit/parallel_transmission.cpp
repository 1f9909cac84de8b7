// Running the ports of a group transmission side by side, each in a thread of its own.
#include "scheduler/transmit/parallel_transmission.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/com_ports.h"
#include "scheduler/store/site_store.h"

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(50);

// What the runs hand to the calling thread.
struct SiteDone {
  std::vector<std::string> lines;
  int site;
  SiteResult result;
};
struct PortStand {
  int port;
  std::size_t position;
  std::size_t maximum;
};

class Hub {
 public:
  void SiteFinished(SiteDone done) {
    const std::lock_guard lock(mutex_);
    sites_.push_back(std::move(done));
    ready_.notify_one();
  }
  void Stand(const PortStand& stand) {
    const std::lock_guard lock(mutex_);
    stands_[stand.port] = stand;
  }
  void RunEnded() {
    const std::lock_guard lock(mutex_);
    --running_;
    ready_.notify_one();
  }
  void RunsStarted(int runs) { running_ = runs; }
  // Asked on the calling thread; every run stops after its current block.
  void RequestStop() { stop_ = true; }
  bool StopRequested() const { return stop_; }

  // Waits a little for news; false once every run has ended and everything was taken.
  bool Take(std::vector<SiteDone>& sites, std::map<int, PortStand>& stands) {
    std::unique_lock lock(mutex_);
    ready_.wait_for(lock, kPumpInterval, [this] { return !sites_.empty() || running_ == 0; });
    for (SiteDone& done : sites_) sites.push_back(std::move(done));
    sites_.clear();
    stands = stands_;
    return running_ > 0 || !sites.empty();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<SiteDone> sites_;
  std::map<int, PortStand> stands_;
  int running_ = 0;
  std::atomic<bool> stop_ = false;
};

// One site's lines, kept until the site ends; its messages become lines of its own.
class SiteBuffer final : public TransmitObserver {
 public:
  SiteBuffer(Hub& hub, int port) : hub_(hub), port_(port) {}
  std::vector<std::string> lines;

  void MonitorLine(std::string_view line) override { lines.emplace_back(line); }
  void Progress(std::size_t position, std::size_t maximum) override { hub_.Stand({port_, position, maximum}); }
  void ShowMessage(std::string_view text) override {
    while (!text.empty()) {
      const auto end = text.find('\n');
      lines.emplace_back(text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
  }
  void Pump() override {}
  void FileName(std::string_view) override {}
  void SiteReached(int) override {}
  void Pause(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
  bool StopRequested() override { return hub_.StopRequested(); }

 private:
  Hub& hub_;
  int port_;
};

struct Lane {
  int port = 0;  // the lane's first port, for its progress; 0: sites whose port is damaged, which stop at once
  std::vector<int> sites;
};

// The run's sites, one lane per place their ports lead to, each lane's in the run's order.
std::vector<Lane> LanesOf(const SiteStore& store, const TransmitRequest& request) {
  std::map<std::string, Lane> lanes;
  for (const int site : RunSites(store, request)) {
    const int port = SitePortNumber(store, site).value_or(0);
    const std::string key =
        port == 0 || !request.destinations ? std::to_string(port) : "to " + request.destinations(port);
    Lane& lane = lanes[key];
    if (lane.sites.empty()) lane.port = port;
    lane.sites.push_back(site);
  }
  std::vector<Lane> ordered;
  for (auto& [key, lane] : lanes) ordered.push_back(std::move(lane));
  return ordered;
}

}  // namespace

PortDestination ComPortsFileDestinations(ComPortsFile comPorts) {
  return [file = std::move(comPorts)](int port) { return ComPortDestination(file, port); };
}

TransmitOutcome RunParallelTransmission(const PortFactory& ports, const SiteStore& store,
                                        const TransmitRequest& request, TransmitObserver& observer,
                                        const RunTiming& timing) {
  TransmitOutcome outcome;
  const std::vector<int> runSites = RunSites(store, request);
  if (request.sendTime) {
    const std::unique_ptr<SerialPort> port = ports();
    if (!SendTimeToAll(*port, store, request, runSites, observer)) outcome.everythingAccepted = false;
  }
  BeginGroup(store, request, observer);
  const std::vector<Lane> lanes = LanesOf(store, request);
  Hub hub;
  hub.RunsStarted(static_cast<int>(lanes.size()));
  std::vector<std::jthread> runs;
  for (const Lane& lane : lanes) {
    runs.emplace_back([&hub, &ports, &store, &request, &timing, lane] {
      const std::unique_ptr<SerialPort> port = ports();
      bool stopped = false;
      for (const int site : lane.sites) {
        SiteBuffer buffer(hub, lane.port);
        const SiteResult result = SendRunSite(*port, store, request, site, buffer, timing, stopped);
        stopped = stopped || result == SiteResult::Stopped || result == SiteResult::NotReached;
        hub.SiteFinished({std::move(buffer.lines), site, result});
      }
      hub.RunEnded();
    });
  }
  std::vector<SiteDone> finished;
  std::vector<SiteDone> done;
  std::map<int, PortStand> stands;
  while (hub.Take(done, stands)) {
    for (SiteDone& site : done) {
      for (const std::string& line : site.lines) observer.MonitorLine(line);
      finished.push_back(std::move(site));
    }
    done.clear();
    std::size_t position = 0, maximum = 0;
    for (const auto& [port, stand] : stands) {
      observer.PortProgress(port, stand.position, stand.maximum);
      position += stand.position;
      maximum += stand.maximum;
    }
    if (maximum > 0) observer.Progress(position, maximum);
    observer.Pump();
    if (observer.StopRequested()) hub.RequestStop();
  }
  runs.clear();  // joins
  // The summary names the sites in the run's order, whichever port finished first.
  for (const int site : runSites) {
    const auto at =
        std::find_if(finished.begin(), finished.end(), [site](const SiteDone& one) { return one.site == site; });
    if (at == finished.end()) continue;
    RecordSite(outcome, site, at->result);
    finished.erase(at);
  }
  if (store.MemberCount(request.group) > 0) observer.SiteReached(store.MemberCount(request.group) - 1);
  EndTransmission(store, outcome, observer);
  return outcome;
}
