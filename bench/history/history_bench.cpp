// The transmission history at full size: 127 sites of message files of 2,000 entries each (83 a site, the most
// a site transmission sends before its file labels run out, or 128, the most a site holds). Recording a run of
// every site, and the state of every site: warm (each file's fingerprint cached by size, times and inode) and
// cold (every file read and encoded again). The states are taken on every core: their CPU time is the process's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "history/history_database.h"
#include "history/site_state.h"
#include "model/message_file.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/fingerprint_cache.h"
#include "scheduler/transmit/site_encoding.h"

namespace {

constexpr int kSites = 127;
constexpr int kEntries = 2000;

struct Home {
  std::filesystem::path folder;
  std::unique_ptr<SiteStore> store;
  std::vector<SiteReport> reports;  // a run in which every site took everything
  std::uintmax_t fileBytes = 0;
};

// 127 sites of `files` message files each, every file its own; and what a run of all of them records.
Home& HomeOf(int files) {
  static std::map<int, Home> homes;
  Home& home = homes[files];
  if (home.store) return home;
  home.folder = std::filesystem::temp_directory_path() /
                ("history-bench-" + std::to_string(::getpid()) + "-" + std::to_string(files));
  std::filesystem::create_directories(MessageFolder(home.folder));
  home.store = std::make_unique<SiteStore>();
  (void)home.store->ValidateStore();
  auto message = std::make_unique<VXM48_SIGN>();
  for (int i = 0; i < kEntries; ++i) message->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>('a' + i % 26)));
  for (int site = 0; site < kSites; ++site) {
    const std::string name = "Site " + std::to_string(site);
    (void)home.store->AddSite(name, 0);
    (void)home.store->SetSite(site, {name, "Z00", 4, 144, -1, 1 + site % 4});
    for (int record = 0; record < files; ++record) {
      const std::string file = "s" + std::to_string(site) + "m" + std::to_string(record) + ".msg";
      // Each file differs from the others in its first entry.
      (void)message->SetEntry(0, MakeCharacterEntry(static_cast<std::uint8_t>('A' + (site * files + record) % 26)));
      (void)SaveMessageFile(*message, MessageFolder(home.folder) / file);
      home.fileBytes += std::filesystem::file_size(MessageFolder(home.folder) / file);
      (void)home.store->AddMessage(site, file);
    }
  }
  FingerprintCache cache;
  for (int site = 0; site < kSites; ++site) {
    SiteReport& report = home.reports.emplace_back();
    report.site = "Site " + std::to_string(site);
    report.addressList = "Z00";
    report.port = 1 + site % 4;
    report.destination = "/dev/ttyS" + std::to_string(site % 4);
    report.result = SiteResult::TookEverything;
    const auto now = FingerprintSite(*home.store, site, home.folder, cache);
    if (now) {
      report.fingerprint = FingerprintText(now->site);
      report.tablesFingerprint = FingerprintText(now->tables);
    }
    for (int record = 0; record < files; ++record) {
      const std::string file = "s" + std::to_string(site) + "m" + std::to_string(record) + ".msg";
      const std::string fingerprint =
          now ? FingerprintText(now->messages[static_cast<std::size_t>(record)].second) : std::string(64, '0');
      report.messages.push_back({file, static_cast<char>('%' + record % 83), 10000, fingerprint, 1, 0, 0, 0});
      report.lines.insert(report.lines.end(),
                          {"--------------------------", " COM port set to......COM1", " Sign ID. ............Z00",
                           " Sending message......" + file, " Receive return.......OK"});
    }
    for (const char* table : {"sequence table", "day schedule table", "time schedule table", "dimming table"}) {
      report.tables.push_back({table, "OK"});
      report.lines.emplace_back(" Receive return.......OK");
    }
  }
  return home;
}

void RecordRun(HistoryDatabase& history, const Home& home) {
  SqlError error;
  const auto run = history.BeginRun({"signctl", true, true, "[All Sites]", 0, 1}, error);
  for (int site = 0; site < kSites; ++site) {
    (void)history.RecordSite(*run, site, 2, home.reports[static_cast<std::size_t>(site)]);
  }
  (void)history.EndRun(*run, 3, "Transmit over.");
}

// A new history.db for the home, with one run of all its sites in it when asked.
OpenedHistory NewHistory(const Home& home, bool withRun) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(home.folder / (std::string(kHistoryFileName) + suffix));
  }
  OpenedHistory opened = HistoryDatabase::Open(home.folder);
  if (withRun) RecordRun(*opened.database, home);
  return opened;
}

void Counters(benchmark::State& state, const Home& home) {
  state.counters["files"] = static_cast<double>(kSites) * static_cast<double>(state.range(0));
  state.counters["MB"] = static_cast<double>(home.fileBytes) / 1e6;
}

// One run of all 127 sites written to history.db, each site in a transaction of its own.
void RecordingA127SiteRun(benchmark::State& state) {
  const Home& home = HomeOf(static_cast<int>(state.range(0)));
  OpenedHistory opened = NewHistory(home, false);
  for (auto _ : state) RecordRun(*opened.database, home);
  Counters(state, home);
}
BENCHMARK(RecordingA127SiteRun)->Arg(83)->Arg(128)->Unit(benchmark::kMillisecond);

// The state of every site with every file's fingerprint in the cache (a window that looks again).
void StatesOfAllSitesWarm(benchmark::State& state) {
  const Home& home = HomeOf(static_cast<int>(state.range(0)));
  const OpenedHistory opened = NewHistory(home, true);
  FingerprintCache cache;
  (void)SiteStates(*home.store, home.folder, cache);
  for (auto _ : state) benchmark::DoNotOptimize(SiteStates(*home.store, home.folder, cache));
  Counters(state, home);
  // Sites found up to date: for them every file's fingerprint was compared with the record.
  const std::vector<SiteState> sites = SiteStates(*home.store, home.folder, cache).sites;
  state.counters["up_to_date"] = static_cast<double>(std::count_if(
      sites.begin(), sites.end(), [](const SiteState& site) { return site.kind == SiteStateKind::UpToDate; }));
}
BENCHMARK(StatesOfAllSitesWarm)
    ->Arg(83)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Recording a run and then the state of every site, warm: what a window does after a transmission.
void RecordingAndStatesWarm(benchmark::State& state) {
  const Home& home = HomeOf(static_cast<int>(state.range(0)));
  OpenedHistory opened = NewHistory(home, true);
  FingerprintCache cache;
  (void)SiteStates(*home.store, home.folder, cache);
  for (auto _ : state) {
    RecordRun(*opened.database, home);
    benchmark::DoNotOptimize(SiteStates(*home.store, home.folder, cache));
  }
  Counters(state, home);
}
BENCHMARK(RecordingAndStatesWarm)
    ->Arg(83)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The state of every site with an empty cache: every file read and encoded (the files themselves in the page
// cache).
void StatesOfAllSitesCold(benchmark::State& state) {
  const Home& home = HomeOf(static_cast<int>(state.range(0)));
  const OpenedHistory opened = NewHistory(home, true);
  for (auto _ : state) {
    FingerprintCache cache;
    benchmark::DoNotOptimize(SiteStates(*home.store, home.folder, cache));
  }
  Counters(state, home);
}
BENCHMARK(StatesOfAllSitesCold)
    ->Arg(83)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

// Removes the benchmark's folders afterwards.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const int files : {83, 128}) {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                    ("history-bench-" + std::to_string(::getpid()) + "-" + std::to_string(files)),
                                ignored);
  }
  return 0;
}
