// Loading and saving a full site store (127 sites of 128 message records, 63 groups): on tmpfs, where the
// flush costs next to nothing, and on the build folder's disk, where it is the flush to disk that counts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "scheduler/store/site_store.h"
#include "scheduler/store/store_image_codec.h"

namespace {

std::unique_ptr<SiteStore> FullStore() {
  auto store = std::make_unique<SiteStore>();
  store->ValidateStore();
  for (int site = 0; site < kMaxSites; ++site) {
    (void)store->AddSite("Site number " + std::to_string(site), 0);
    for (int record = 0; record < kMessageSlots; ++record) {
      (void)store->AddMessage(site, "message-" + std::to_string(record) + ".msg");
      (void)store->SetSchedule(site, record, 0x3E, record % 146, record % 144);
    }
  }
  std::vector<int> members;
  for (int site = 0; site < kMaxSites; ++site) members.push_back(site);
  for (int group = 1; group < kMaxGroups; ++group) {
    (void)store->AddGroup("Group " + std::to_string(group));
    (void)store->SetGroup(group, "Group " + std::to_string(group), members);
  }
  return store;
}

// A fresh folder for one benchmark, removed afterwards.
class BenchFolder {
 public:
  explicit BenchFolder(const std::filesystem::path& base)
      : path_(base / ("panel-store-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Start-up (LoadStore and ValidateStore) and one Save of the full store in folder.
void LoadAndSave(benchmark::State& state, const std::filesystem::path& base) {
  BenchFolder folder(base);
  auto full = FullStore();
  if (!full->SaveStore(folder.Path())) state.SkipWithError("the first save failed");
  for (auto _ : state) {
    auto store = std::make_unique<SiteStore>();
    const Result<std::vector<std::string>> loaded = store->LoadStore(folder.Path());
    if (!loaded || !loaded->empty() || !store->ValidateStore().empty()) state.SkipWithError("damaged");
    if (!store->SaveStore(folder.Path())) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * kStoreBytes));
}

void LoadAndSaveFullStoreOnTmpfs(benchmark::State& state) { LoadAndSave(state, "/dev/shm"); }
BENCHMARK(LoadAndSaveFullStoreOnTmpfs)->Unit(benchmark::kMillisecond);

// The same on the disk that holds the build, with the flush to disk that every save makes.
void LoadAndSaveFullStoreOnDisk(benchmark::State& state) { LoadAndSave(state, PANEL_BIN_DIR); }
BENCHMARK(LoadAndSaveFullStoreOnDisk)->Unit(benchmark::kMillisecond);

// The byte encoding alone, both ways, without files.
void EncodeAndDecodeFullStore(benchmark::State& state) {
  auto full = FullStore();
  auto image = std::make_unique<StoreImage>();
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = EncodeStoreImage(full->Image());
    DecodeStoreImage(std::span<const std::uint8_t, kStoreBytes>(bytes.data(), kStoreBytes), *image);
    benchmark::DoNotOptimize(image.get());
  }
}
BENCHMARK(EncodeAndDecodeFullStore)->Unit(benchmark::kMillisecond);

}  // namespace
