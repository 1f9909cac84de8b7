// Fuzzes LoadStore and ValidateStore: any group.dat reads inside its layout, every listing and change stays
// inside the records, and a save loads back to the same image. An input starting with 'P' is a list of
// patches (four offset bytes, four value bytes, little-endian) over a full-size store, so that short inputs
// reach the counts, members and times of a file of the right size; any other input is the file itself.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_file.h"
#include "model/byte_io.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_image_codec.h"
#include "scheduler/store/store_text.h"

namespace {

// Three sites with messages, and a group naming two of them.
const std::vector<std::uint8_t>& BaseImage() {
  static const std::vector<std::uint8_t> image = [] {
    auto store = std::make_unique<SiteStore>();
    store->ValidateStore();
    for (const char* name : {"North", "South", "Depot"}) (void)store->AddSite(name, 0);
    (void)store->AddGroup("East");
    (void)store->SetGroup(1, "East", std::vector<int>{2, 0});
    for (const char* file : {"a.msg", "b.msg", "c.msg"}) (void)store->AddMessage(1, file);
    (void)store->SetSchedule(1, 1, 0x3E, 48, 105);
    return EncodeStoreImage(store->Image());
  }();
  return image;
}

std::vector<std::uint8_t> PatchedImage(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> image = BaseImage();
  for (std::size_t at = 1; at + 8 <= size; at += 8) {
    const std::size_t offset = static_cast<std::uint32_t>(ReadInt32LE(std::span<const std::uint8_t, 4>(data + at, 4)));
    const std::size_t place = offset % (kStoreBytes - 3);
    std::copy_n(data + at + 4, 4, image.begin() + static_cast<std::ptrdiff_t>(place));
  }
  return image;
}

// Reads every text the windows and signctl show.
void ShowEverything(const SiteStore& store) {
  std::size_t shown = 0;
  for (int group = 0; group < store.GroupCount(); ++group) {
    shown += store.GroupName(group).size();
    for (int position = 0; position < store.MemberCount(group); ++position) {
      const int site = store.SiteOfMember(group, position);
      if (site < -1 || site >= store.SiteCount()) std::abort();
      shown += store.SiteName(site).size();
    }
  }
  for (int site = 0; site < store.SiteCount(); ++site) {
    shown += StoreTextToUtf8(store.SiteName(site), store.Language()).size() + store.AddressList(site).size();
    shown += DimTimeText(store.Site(site).dimOnTime).size() + DimTimeText(store.Site(site).dimOffTime).size();
    for (int record = 0; record < store.MessageCount(site); ++record) {
      shown += store.FileName(site, record).size() + ScheduleLine(store.Message(site, record)).size();
    }
  }
  if (shown == static_cast<std::size_t>(-1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = FuzzFolder();
  if (size > 0 && data[0] == 'P') {
    const std::vector<std::uint8_t> image = PatchedImage(data, size);
    WriteFuzzFile(folder / kStoreFileName, image.data(), image.size());
  } else {
    WriteFuzzFile(folder / kStoreFileName, data, size);
  }
  static auto store = std::make_unique<SiteStore>();
  static auto again = std::make_unique<SiteStore>();
  *store = SiteStore();
  (void)store->LoadStore(folder);
  store->ValidateStore();
  if (store->GroupCount() < 1 || store->MemberCount(0) != store->SiteCount()) std::abort();
  ShowEverything(*store);

  if (!store->SaveStore(folder)) std::abort();
  std::filesystem::remove(folder / (std::string(kStoreFileName) + kDamagedSuffix));
  *again = SiteStore();
  if (Result<std::vector<std::string>> loaded = again->LoadStore(folder); !loaded || !loaded->empty()) std::abort();
  again->ValidateStore();
  if (!(again->Image() == store->Image())) std::abort();

  // Changes on whatever was loaded stay inside the records.
  (void)store->DeleteSite(0);
  (void)store->RemoveMember(1, 0);
  (void)store->AddMessage(0, "x.msg");
  (void)store->SwapMessages(0, 0, store->MessageCount(0) - 1);
  (void)store->AddSite("fuzz", store->GroupCount() - 1);
  (void)store->DeleteGroup(1);
  ShowEverything(*store);
  return 0;
}
