// The records of the site store and the byte layout of group.dat, with the values their fields hold.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kNameBytes = 32;       // names and file names: at most 31 bytes and a zero
inline constexpr std::size_t kAddressBytes = 1024;  // the address list: at most 1023 bytes and a zero

inline constexpr int kSiteSlots = 128;
inline constexpr int kGroupSlots = 64;
inline constexpr int kMessageSlots = 128;  // message records per site
inline constexpr int kMemberSlots = 128;   // members per group
// A stored site count of 128 or a group count of 64 reads as damaged, so these are the most a store keeps.
inline constexpr int kMaxSites = kSiteSlots - 1;
inline constexpr int kMaxGroups = kGroupSlots - 1;

// Whether a stored field holds a value from low to high.
inline constexpr bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

inline constexpr int kReservedRecords = 128;
inline constexpr std::size_t kReservedRecordBytes = 48;
inline constexpr std::size_t kMessageRecordBytes = 48;
inline constexpr std::size_t kSiteRecordBytes = 7224;
inline constexpr std::size_t kGroupRecordBytes = 548;
inline constexpr std::size_t kStoreBytes = 965904;
static_assert(kReservedRecords * kReservedRecordBytes + kSiteSlots * kSiteRecordBytes +
                  kGroupSlots * kGroupRecordBytes + 4 * 4 ==
              kStoreBytes);

// Time index: ten-minute steps of the day; in a start time 144 is "Allday" and 145 "Never";
// in a dim time 144 is "Never" and -1 "not set".
inline constexpr int kTimesOfDay = 144;
inline constexpr int kAllday = 144;
inline constexpr int kNeverStart = 145;
inline constexpr int kNeverDim = 144;
inline constexpr int kDimNotSet = -1;

// Day mask bits, Sunday first as the schedule line shows them.
inline constexpr std::array<std::int32_t, 7> kDayBits{0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
inline constexpr std::int32_t kEveryDay = 0x7F;

inline constexpr int kDimLevels = 8;     // 12.5 % .. 100 %
inline constexpr int kSitePorts = 5;     // 0 Default, 1..4 COM 1..COM 4
inline constexpr int kDefaultPorts = 4;  // 0..3 COM 1..COM 4
inline constexpr int kLanguages = 3;     // 0 English, 1 Simplified Chinese, 2 Traditional Chinese

using NameField = std::array<std::uint8_t, kNameBytes>;
using AddressField = std::array<std::uint8_t, kAddressBytes>;

struct MessageRecord {
  NameField fileName{};
  std::int32_t dayMask = 0;
  std::int32_t startTime = 0;
  std::int32_t reserved = 0;  // -1 when added, 0 once its schedule was edited
  std::int32_t stopTime = 0;
  friend bool operator==(const MessageRecord&, const MessageRecord&) = default;
};

struct SiteRecord {
  NameField name{};
  std::int32_t reserved = 0;  // 1 when created
  AddressField addressList{};
  std::int32_t dimLevel = 0;
  std::int32_t dimOnTime = 0;
  std::int32_t dimOffTime = 0;
  std::array<MessageRecord, kMessageSlots> messages{};
  std::int32_t messageCount = 0;
  std::int32_t port = 0;
  friend bool operator==(const SiteRecord&, const SiteRecord&) = default;
};

struct GroupRecord {
  NameField name{};
  std::array<std::int32_t, kMemberSlots> members{};
  std::int32_t memberCount = 0;
  friend bool operator==(const GroupRecord&, const GroupRecord&) = default;
};

// Everything group.dat holds, in file order.
struct StoreImage {
  std::array<std::array<std::uint8_t, kReservedRecordBytes>, kReservedRecords> reserved{};
  std::array<SiteRecord, kSiteSlots> sites{};
  std::array<GroupRecord, kGroupSlots> groups{};
  std::int32_t groupCount = 0;
  std::int32_t siteCount = 0;
  std::int32_t defaultPort = 0;
  std::int32_t language = 0;
  friend bool operator==(const StoreImage&, const StoreImage&) = default;
};
