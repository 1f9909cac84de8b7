// Stores and group.dat images for the store tests: a validated store with named sites, and byte patches.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/byte_io.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_image_codec.h"

// Where the fields of group.dat lie.
inline constexpr std::size_t kSitesOffset = kReservedRecords * kReservedRecordBytes;
inline constexpr std::size_t kGroupsOffset = kSitesOffset + kSiteSlots * kSiteRecordBytes;
inline constexpr std::size_t kGroupCountOffset = 965888;
inline constexpr std::size_t kSiteCountOffset = 965892;
inline constexpr std::size_t kDefaultPortOffset = 965896;
inline constexpr std::size_t kLanguageOffset = 965900;
inline std::size_t SiteOffset(int site) { return kSitesOffset + static_cast<std::size_t>(site) * kSiteRecordBytes; }
inline std::size_t GroupOffset(int group) {
  return kGroupsOffset + static_cast<std::size_t>(group) * kGroupRecordBytes;
}
inline std::size_t MessageOffset(int site, int record) {
  return SiteOffset(site) + 1072 + static_cast<std::size_t>(record) * kMessageRecordBytes;
}

// A started store (validated, so that the root group exists) with sites "S0", "S1", ...
inline std::unique_ptr<SiteStore> StoreWithSites(int sites) {
  auto store = std::make_unique<SiteStore>();
  EXPECT_TRUE(store->ValidateStore().empty());
  for (int site = 0; site < sites; ++site) EXPECT_TRUE(store->AddSite("S" + std::to_string(site), 0).Ok());
  return store;
}

inline std::vector<std::uint8_t> BytesOf(const SiteStore& store) { return EncodeStoreImage(store.Image()); }

inline void PatchInt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t value) {
  StoreInt32LE(bytes.begin() + static_cast<std::ptrdiff_t>(offset), value);
}

inline std::vector<int> Members(const SiteStore& store, int group) {
  const GroupRecord& record = store.Group(group);
  return {record.members.begin(), record.members.begin() + store.MemberCount(group)};
}
