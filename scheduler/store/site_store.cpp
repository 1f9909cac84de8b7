// The site store's queries and changes.
#include "scheduler/store/site_store.h"

#include <algorithm>
#include <utility>

#include "scheduler/store/message_folder.h"
#include "scheduler/store/store_text.h"

namespace {

// Out-of-range lookups return references to these empty records, so callers can read fields
// without checking the index first.
const SiteRecord kNoSite{};
const GroupRecord kNoGroup{};
const MessageRecord kNoMessage{};

// A stored count when it lies in 0..most, else 0.
int UsableCount(std::int32_t stored, int most) { return stored >= 0 && stored <= most ? stored : 0; }

// Writes text and its zero into the field; the bytes after the zero stay as they were.
template <std::size_t N>
void WriteField(std::array<std::uint8_t, N>& field, std::string_view text) {
  // Callers check the text with CheckFits or CheckName before writing, so text.size() is below N
  // and the zero lands inside the field.
  std::copy(text.begin(), text.end(), field.begin());
  field[text.size()] = 0;
}

// A text fits a field of N bytes with its zero, and holds no zero of its own.
Status CheckFits(std::string_view text, std::size_t fieldBytes, std::string_view what) {
  // One byte is held back for the zero: for a 32-byte name, 31 bytes pass and 32 fail with "is 32
  // bytes long; at most 31 fit."
  if (text.size() > fieldBytes - 1) {
    return Failure{std::string(what) + " is " + std::to_string(text.size()) + " bytes long; at most " +
                   std::to_string(fieldBytes - 1) + " fit."};
  }
  // A zero inside the text would end the stored field early, so the name read back would differ
  // from the one that was checked.
  if (text.find('\0') != std::string_view::npos) return Failure{std::string(what) + " holds a zero byte."};
  return {};
}

// Names must be non-empty. The address list uses CheckFits alone, so it may be empty.
Status CheckName(std::string_view text, std::string_view what) {
  if (text.empty()) return Failure{std::string(what) + " can't be empty."};
  return CheckFits(text, kNameBytes, what);
}

// Takes out element at of the first count elements: the later ones move up; the last slot keeps its bytes.
template <typename Array>
void ShiftDown(Array& items, int at, int count) {
  // Requires at < count. Callers lower the stored count by one afterwards, so the duplicated last
  // slot falls outside use.
  std::move(items.begin() + at + 1, items.begin() + count, items.begin() + at);
}

}  // namespace

// Every index check and loop below goes through these counts. A damaged count makes the store look
// empty instead of reading past the arrays.
int SiteStore::GroupCount() const { return UsableCount(image_.groupCount, kMaxGroups); }
int SiteStore::SiteCount() const { return UsableCount(image_.siteCount, kMaxSites); }

// Messages may fill all 128 slots, unlike sites and groups, whose counts stop one short of their
// slot totals. An invalid site counts 0 messages.
int SiteStore::MessageCount(int site) const {
  return HasSite(site) ? UsableCount(image_.sites[site].messageCount, kMessageSlots) : 0;
}

int SiteStore::MemberCount(int group) const {
  return HasGroup(group) ? UsableCount(image_.groups[group].memberCount, kMemberSlots) : 0;
}

// Through HasSite and HasGroup, the index is checked against the usable count, not the slot total.
const SiteRecord& SiteStore::Site(int site) const { return HasSite(site) ? image_.sites[site] : kNoSite; }
const GroupRecord& SiteStore::Group(int group) const { return HasGroup(group) ? image_.groups[group] : kNoGroup; }

const MessageRecord& SiteStore::Message(int site, int record) const {
  return HasMessage(site, record) ? image_.sites[site].messages[record] : kNoMessage;
}

std::string_view SiteStore::SiteName(int site) const { return FieldText(Site(site).name); }
std::string_view SiteStore::GroupName(int group) const { return FieldText(Group(group).name); }
std::string_view SiteStore::AddressList(int site) const { return FieldText(Site(site).addressList); }
std::string_view SiteStore::FileName(int site, int record) const { return FieldText(Message(site, record).fileName); }

// A stored code outside 0..2 reads as English. That code page is what Quoted uses to turn stored
// bytes into UTF-8.
int SiteStore::Language() const { return InRange(image_.language, 0, kLanguages - 1) ? image_.language : 0; }

std::string SiteStore::Quoted(std::string_view bytes) const { return "\"" + StoreTextToUtf8(bytes, Language()) + "\""; }

// Compares bytes exactly and returns the first match, so a damaged file holding two equal names
// resolves to the lower index.
int SiteStore::FindSiteByName(std::string_view name) const {
  for (int site = 0; site < SiteCount(); ++site) {
    if (SiteName(site) == name) return site;
  }
  return -1;
}

int SiteStore::FindGroupByName(std::string_view name) const {
  for (int group = 0; group < GroupCount(); ++group) {
    if (GroupName(group) == name) return group;
  }
  return -1;
}

// An invalid site has a MessageCount of 0, so the search returns -1 without touching the record.
int SiteStore::FindMessage(int site, std::string_view fileName) const {
  for (int record = 0; record < MessageCount(site); ++record) {
    if (FileName(site, record) == fileName) return record;
  }
  return -1;
}

// An invalid site index excludes nothing, so every site in use is searched.
bool SiteStore::OtherSiteHasMessage(int site, std::string_view fileName) const {
  for (int other = 0; other < SiteCount(); ++other) {
    if (other != site && FindMessage(other, fileName) >= 0) return true;
  }
  return false;
}

// MemberCount is 0 for an invalid group, so the bounds test returns -1 before the group record is
// indexed. A stored member is any int32 from the file, so it is checked too.
int SiteStore::SiteOfMember(int group, int position) const {
  if (position < 0 || position >= MemberCount(group)) return -1;
  const std::int32_t site = image_.groups[group].members[position];
  return HasSite(site) ? site : -1;
}

// except lets an edit keep its own name. Renaming site 3 to its current name finds 3, equal to
// except, and passes. New sites pass -1, which matches no index.
Status SiteStore::CheckSiteName(std::string_view name, int except) const {
  if (Status fits = CheckName(name, "A site name"); !fits) return fits;
  const int existing = FindSiteByName(name);
  if (existing >= 0 && existing != except) return Failure{"A site named " + Quoted(name) + " exists already."};
  return {};
}

Status SiteStore::CheckGroupName(std::string_view name, int except) const {
  if (Status fits = CheckName(name, "A group name"); !fits) return fits;
  const int existing = FindGroupByName(name);
  if (existing >= 0 && existing != except) return Failure{"A group named " + Quoted(name) + " exists already."};
  return {};
}

// A new site is appended both to group 0 and to the chosen group, so both must have a free member
// slot. When group is 0, the same check runs twice.
Status SiteStore::RoomForSite(int group) const {
  if (SiteCount() >= kMaxSites) {
    return Failure{"The store holds " + std::to_string(kMaxSites) + " sites, the most it can."};
  }
  if (!HasGroup(group)) return Failure{"There is no group " + std::to_string(group) + "."};
  for (const int target : {0, group}) {
    if (MemberCount(target) >= kMemberSlots) {
      return Failure{"The group " + Quoted(GroupName(target)) + " holds " + std::to_string(kMemberSlots) +
                     " sites, the most it can."};
    }
  }
  return {};
}

Status SiteStore::RoomForGroup() const {
  if (GroupCount() >= kMaxGroups) {
    return Failure{"The store holds " + std::to_string(kMaxGroups) + " groups, the most it can."};
  }
  return {};
}

// Every check runs before the first write. The slot at SiteCount() may still hold bytes left by an
// earlier delete, so each field a site uses is reset. Old messages are hidden by a count of 0.
Status SiteStore::AddSite(std::string_view name, int group) {
  if (Status room = RoomForSite(group); !room) return room;
  if (Status valid = CheckSiteName(name, -1); !valid) return valid;
  const int site = SiteCount();
  SiteRecord& record = image_.sites[site];
  WriteField(record.name, name);
  record.reserved = 1;
  WriteField(record.addressList, "Z00");
  record.dimLevel = 4;
  record.dimOnTime = kDimNotSet;
  record.dimOffTime = kDimNotSet;
  record.messageCount = 0;
  record.port = 0;
  // MemberCount turns a damaged count into 0, so appending then restarts at position 0 with a
  // count of 1. RoomForSite ensured count < 128, so the member slot exists.
  const auto appendTo = [this, site](int target) {
    const int count = MemberCount(target);
    image_.groups[target].members[count] = site;
    image_.groups[target].memberCount = count + 1;
  };
  appendTo(0);
  if (group != 0) appendTo(group);
  image_.siteCount = site + 1;
  return {};
}

// The new group starts with no members. Its member slots keep whatever bytes they held, hidden by
// the count of 0.
Status SiteStore::AddGroup(std::string_view name) {
  if (Status room = RoomForGroup(); !room) return room;
  if (Status valid = CheckGroupName(name, -1); !valid) return valid;
  const int group = GroupCount();
  WriteField(image_.groups[group].name, name);
  image_.groups[group].memberCount = 0;
  image_.groupCount = group + 1;
  return {};
}

Status SiteStore::DeleteSite(int site) {
  if (!HasSite(site)) return Failure{"There is no site " + std::to_string(site) + "."};
  const int count = SiteCount();
  // Example: with 5 sites, deleting site 2 moves sites 3 and 4 to indices 2 and 3, and the count
  // becomes 4.
  ShiftDown(image_.sites, site, count);
  image_.siteCount = count - 1;
  for (int group = 0; group < GroupCount(); ++group) {
    GroupRecord& record = image_.groups[group];
    int members = MemberCount(group);
    // Every place that names the site goes: one left behind would name the site renumbered into its index.
    const auto end = record.members.begin() + members;
    // Continuing the example, members {4,2,1,9} become {4,1,9} with a count of 3. The count is
    // written only when something was removed.
    const auto kept = std::remove(record.members.begin(), end, site);
    if (kept != end) record.memberCount = members = static_cast<int>(kept - record.members.begin());
    // Members above the deleted site follow its renumbering; a member that named no site keeps its value.
    for (int position = 0; position < members; ++position) {
      std::int32_t& member = record.members[position];
      // Continuing: 4 becomes 3, 1 stays, and 9 stays because it was not below the old count of 5.
      if (member > site && member < count) --member;
    }
  }
  return {};
}

Status SiteStore::RemoveMember(int group, int position) {
  // Group 0 must list every site, so only the other groups can lose members. The site itself stays
  // in the store.
  if (group == 0) return Failure{"The group " + Quoted(kRootGroupName) + " always holds every site."};
  if (position < 0 || position >= MemberCount(group)) return Failure{"There is no such member."};
  GroupRecord& record = image_.groups[group];
  ShiftDown(record.members, position, MemberCount(group));
  record.memberCount = MemberCount(group) - 1;
  return {};
}

// Groups after the deleted one move down an index. Members name sites, not groups, so no member
// needs renumbering.
Status SiteStore::DeleteGroup(int group) {
  if (group == 0) return Failure{"Can't delete root group!"};
  if (!HasGroup(group)) return Failure{"There is no group " + std::to_string(group) + "."};
  ShiftDown(image_.groups, group, GroupCount());
  image_.groupCount = GroupCount() - 1;
  return {};
}

// Checks run in order: site, free slot, name length and zeros, CheckMessageFileName, then a
// duplicate within this site only. Other sites may use the same file name.
Status SiteStore::CheckNewMessage(int site, std::string_view fileName) const {
  if (!HasSite(site)) return Failure{"There is no site " + std::to_string(site) + "."};
  if (MessageCount(site) >= kMessageSlots) {
    return Failure{"The site " + Quoted(SiteName(site)) + " holds " + std::to_string(kMessageSlots) +
                   " messages, the most it can."};
  }
  if (Status fits = CheckName(fileName, "A message file name"); !fits) return fits;
  if (Status plain = CheckMessageFileName(fileName); !plain) return plain;
  if (FindMessage(site, fileName) >= 0) {
    return Failure{"The site " + Quoted(SiteName(site)) + " has the message " + Quoted(fileName) + " already."};
  }
  return {};
}

Status SiteStore::AddMessage(int site, std::string_view fileName) {
  if (Status valid = CheckNewMessage(site, fileName); !valid) return valid;
  SiteRecord& record = image_.sites[site];
  const int count = MessageCount(site);
  MessageRecord& message = record.messages[count];
  WriteField(message.fileName, fileName);
  // A new message plays every day (0x7F), all day (start 144), with the stop at 143, the last
  // ten-minute step. reserved -1 marks it as not yet edited.
  message.dayMask = kEveryDay;
  message.startTime = kAllday;
  message.reserved = -1;
  message.stopTime = kTimesOfDay - 1;
  record.messageCount = count + 1;
  return {};
}

Status SiteStore::DeleteMessage(int site, int record) {
  if (!HasMessage(site, record)) return Failure{"There is no such message."};
  SiteRecord& owner = image_.sites[site];
  ShiftDown(owner.messages, record, MessageCount(site));
  owner.messageCount = MessageCount(site) - 1;
  return {};
}

// first may equal second, in which case the swap leaves the record as it was.
Status SiteStore::SwapMessages(int site, int first, int second) {
  if (!HasMessage(site, first) || !HasMessage(site, second)) return Failure{"There is no such message."};
  std::swap(image_.sites[site].messages[first], image_.sites[site].messages[second]);
  return {};
}

Status SiteStore::SetSchedule(int site, int record, std::int32_t dayMask, std::int32_t startTime,
                              std::int32_t stopTime) {
  if (!HasMessage(site, record)) return Failure{"There is no such message."};
  if (!InRange(dayMask, 0, kEveryDay)) return Failure{"The day mask must lie in 0..127."};
  // A start may be 0..145, which includes Allday (144) and Never (145). A stop may only be a time
  // of day, 0..143.
  if (!InRange(startTime, 0, kNeverStart)) return Failure{"Choose a start time."};
  if (!InRange(stopTime, 0, kTimesOfDay - 1)) return Failure{"Choose a stop time."};
  MessageRecord& message = image_.sites[site].messages[record];
  message.dayMask = dayMask;
  message.startTime = startTime;
  message.stopTime = stopTime;
  message.reserved = 0;
  return {};
}

// All fields are validated before any write, so a refusal leaves the record untouched. Dim times
// take -1..144 (not set through Never), and port takes 0..4, where 0 is Default. The message list
// is not touched.
Status SiteStore::SetSite(int site, const SiteFields& fields) {
  if (!HasSite(site)) return Failure{"There is no site " + std::to_string(site) + "."};
  if (Status valid = CheckSiteName(fields.name, site); !valid) return valid;
  if (Status fits = CheckFits(fields.addressList, kAddressBytes, "The address list"); !fits) return fits;
  if (!InRange(fields.dimLevel, 0, kDimLevels - 1)) return Failure{"Choose a dim level."};
  if (!InRange(fields.dimOnTime, kDimNotSet, kNeverDim) || !InRange(fields.dimOffTime, kDimNotSet, kNeverDim)) {
    return Failure{"Choose the dim times from their lists."};
  }
  if (!InRange(fields.port, 0, kSitePorts - 1)) return Failure{"Choose a port from the list."};
  SiteRecord& record = image_.sites[site];
  WriteField(record.name, fields.name);
  WriteField(record.addressList, fields.addressList);
  record.dimLevel = fields.dimLevel;
  record.dimOnTime = fields.dimOnTime;
  record.dimOffTime = fields.dimOffTime;
  record.port = fields.port;
  return {};
}

Status SiteStore::SetGroup(int group, std::string_view name, std::span<const int> members) {
  if (group == 0) return Failure{"Group \"[All Sites]\" can't be changed by user!"};
  if (!HasGroup(group)) return Failure{"There is no group " + std::to_string(group) + "."};
  if (Status valid = CheckGroupName(name, group); !valid) return valid;
  // Each member must be a site in use; duplicates are stored as given.
  if (members.size() > kMemberSlots) {
    return Failure{"A group holds at most " + std::to_string(kMemberSlots) + " sites."};
  }
  if (!std::all_of(members.begin(), members.end(), [this](int site) { return HasSite(site); })) {
    return Failure{"A member names no site."};
  }
  GroupRecord& record = image_.groups[group];
  WriteField(record.name, name);
  // Only the first members.size() slots are replaced. Later slots keep their bytes, hidden by the
  // new count.
  std::copy(members.begin(), members.end(), record.members.begin());
  record.memberCount = static_cast<std::int32_t>(members.size());
  return {};
}

Status SiteStore::SetDefaultPort(std::int32_t port) {
  // The store-wide port is 0..3 (COM 1..COM 4), without the site port's extra Default choice.
  if (!InRange(port, 0, kDefaultPorts - 1)) return Failure{"The default port must be COM 1..COM 4."};
  image_.defaultPort = port;
  return {};
}

Status SiteStore::SetLanguage(std::int32_t language) {
  if (!InRange(language, 0, kLanguages - 1)) return Failure{"The language code must lie in 0..2."};
  // Names already stored keep their bytes. Only how Quoted renders them changes, since it reads
  // Language().
  image_.language = language;
  return {};
}
