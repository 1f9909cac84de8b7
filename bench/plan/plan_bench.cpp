// The week plan of a full store (127 sites of 128 message records) and the fleet picture of 127 tiles.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/message_entry.h"
#include "model/message_file.h"
#include "plan/week_plan.h"
#include "scheduler/fleet/fleet_of_store.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "scheduler/transmit/site_plan.h"
#include "ui/fleet_tiles.h"

namespace {

// Every site full, with schedules of every kind (all day, never, windows, past midnight) and dimming.
std::unique_ptr<SiteStore> FullStoreOfSchedules() {
  auto store = std::make_unique<SiteStore>();
  store->ValidateStore();
  std::mt19937 random(127);
  const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
  for (int site = 0; site < kMaxSites; ++site) {
    const std::string name = "Site " + std::to_string(site);
    (void)store->AddSite(name, 0);
    (void)store->SetSite(site, {name, "Z00", pick(kDimLevels), pick(kTimesOfDay), pick(kTimesOfDay), 0});
    for (int record = 0; record < kMessageSlots; ++record) {
      (void)store->AddMessage(site, "message-" + std::to_string(record) + ".msg");
      (void)store->SetSchedule(site, record, pick(kEveryDay + 1), pick(kNeverStart + 1), pick(kTimesOfDay));
    }
  }
  return store;
}

void WeekPlanOfAFullStore(benchmark::State& state) {
  const auto store = FullStoreOfSchedules();
  for (auto _ : state) {
    std::size_t spans = 0;
    for (int site = 0; site < store->SiteCount(); ++site) {
      const WeekPlan plan = SiteWeekPlan(*store, site);
      spans += DaySpans(plan).size() + BlankSpans(plan).size();
    }
    benchmark::DoNotOptimize(spans);
  }
}
BENCHMARK(WeekPlanOfAFullStore)->Unit(benchmark::kMillisecond);

// What every site of a full store plays at one moment: a step of the Fleet View's slider before any dots.
void MomentOfAFullStore(benchmark::State& state) {
  const auto store = FullStoreOfSchedules();
  const CalendarTime at{2025, 3, 5, 14, 7, 3};
  for (auto _ : state) benchmark::DoNotOptimize(GroupPlaysAt(*store, 0, at));
}
BENCHMARK(MomentOfAFullStore)->Unit(benchmark::kMillisecond);

// Tiles need Qt's fonts.
void NeedGuiApplication() {
  static int argc = 1;
  static char name[] = "plan_bench";
  static char* argv[] = {name, nullptr};
  static const auto application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

// A program folder with a store of 127 sites of one group, each playing a message file of its own.
class FleetFolder {
 public:
  FleetFolder() : path_(std::filesystem::temp_directory_path() / ("panel-plan-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(MessageFolder(path_));
    store_.ValidateStore();
    for (int site = 0; site < kMaxSites; ++site) {
      const std::string name = "Site " + std::to_string(site), file = "sign-" + std::to_string(site) + ".msg";
      (void)store_.AddSite(name, 0);
      (void)store_.AddMessage(site, file);
      auto model = std::make_unique<VXM48_SIGN>();
      for (const char c : "Open " + std::to_string(site) + " to 22:00") {
        model->AppendEntry(MakeCharacterEntry(static_cast<std::uint8_t>(c)));
      }
      (void)SaveMessageFile(*model, MessageFolder(path_) / file);
    }
  }
  ~FleetFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }
  const SiteStore& Store() const { return store_; }

 private:
  std::filesystem::path path_;
  SiteStore store_;
};

Settings SignOf(const benchmark::State& state) {
  Settings settings;
  settings.SignHeight = static_cast<std::int32_t>(state.range(0));
  settings.SignWidth = static_cast<std::int32_t>(state.range(1));
  return settings;
}

// The 127 tiles painted, their dots ready: what a window redraws.
void FleetPictureOf127Tiles(benchmark::State& state) {
  NeedGuiApplication();
  const FleetFolder folder;
  const Settings settings = SignOf(state);
  std::vector<FleetTile> tiles;
  for (int site = 0; site < kMaxSites; ++site) {
    const std::string file(folder.Store().FileName(site, 0));
    FleetTile tile;
    tile.name = folder.Store().SiteName(site);
    if (site % 10 != 9) tile.playing.push_back(file);  // a blank tile now and then
    if (site % 3 == 0) tile.dimLevel = 3;
    tile.preview = *TilePreviewOf(MessageFolder(folder.Path()) / file, settings);
    tiles.push_back(std::move(tile));
  }
  const FleetTileLayout layout = LayoutFleetTile(settings.SignHeight, settings.SignWidth);
  for (auto _ : state) benchmark::DoNotOptimize(PaintFleetPicture(tiles, layout));
}
BENCHMARK(FleetPictureOf127Tiles)->Args({7, 60})->Args({16, 120})->Args({32, 256})->Unit(benchmark::kMillisecond);

// From the store at a moment to the picture: plans, message files read and previewed, tiles painted.
void FleetPictureFromTheStore(benchmark::State& state) {
  NeedGuiApplication();
  const FleetFolder folder;
  const Settings settings = SignOf(state);
  const CalendarTime at{2025, 3, 5, 14, 7, 3};
  const FleetTileLayout layout = LayoutFleetTile(settings.SignHeight, settings.SignWidth);
  for (auto _ : state) {
    // A fresh reading of the files each time, as a window opened again reads them.
    MessagePreviews previews(folder.Path(), settings);
    const std::vector<FleetTile> tiles = FleetTilesOf(folder.Store(), GroupPlaysAt(folder.Store(), 0, at), previews);
    benchmark::DoNotOptimize(PaintFleetPicture(tiles, layout));
  }
}
BENCHMARK(FleetPictureFromTheStore)->Args({7, 60})->Args({16, 120})->Unit(benchmark::kMillisecond);

}  // namespace
