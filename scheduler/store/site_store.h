// Panel Scheduler's whole persistent state: sites, groups, message lists with schedules, default port, language.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_lock.h"
#include "model/result.h"
#include "scheduler/store/site_records.h"

inline constexpr const char* kStoreFileName = "group.dat";
inline constexpr const char* kDamagedSuffix = ".damaged";
inline constexpr std::string_view kRootGroupName = "[All Sites]";

// The fields the site editor writes.
struct SiteFields {
  std::string name;  // bytes in the store's code page
  std::string addressList;
  std::int32_t dimLevel = 4;
  std::int32_t dimOnTime = kDimNotSet;
  std::int32_t dimOffTime = kDimNotSet;
  std::int32_t port = 0;
};

// What a save does when group.dat no longer holds what this store read or last wrote (another program saved).
enum class IfChangedOnDisk { Refuse, Overwrite };

// One fixed-size image of group.dat, changed through the operations below and saved only by SaveStore.
// Names are bytes in the code page of the store's language. No stored number is trusted as an index:
// counts and members outside their ranges read as nothing, and keep their bytes until edited.
class SiteStore {
 public:
  // Persistence. LoadStore and ValidateStore return what they found damaged, one line each (UTF-8);
  // whatever they name makes the first SaveStore keep the bytes it read beside the file, as
  // group.dat.damaged (or .damaged.2, ... when that name is taken).
  // A missing group.dat (or a link to nothing) leaves the store as it is; one that cannot be read too,
  // and LoadStore says why.
  Result<std::vector<std::string>> LoadStore(const std::filesystem::path& folder);
  std::vector<std::string> ValidateStore();
  // Back to the state of a new store (every byte zero, nothing read), for loading the file again.
  void Clear();
  // Replaces folder/group.dat atomically under its lock (group.dat.lock, as FileLock); a failure leaves
  // the file and the store as they were. Refused: a group.dat that is not a regular file or a link to
  // one, and, unless told to overwrite, one that changed since this store read or wrote it.
  Status SaveStore(const std::filesystem::path& folder, IfChangedOnDisk ifChanged = IfChangedOnDisk::Refuse);
  // The same, for a caller that took the lock itself before reading (LockStoreFile) and holds it.
  Status SaveStore(const std::filesystem::path& folder, const FileLock& held,
                   IfChangedOnDisk ifChanged = IfChangedOnDisk::Refuse);
  static Result<FileLock> LockStoreFile(const std::filesystem::path& folder);
  // Whether folder/group.dat now holds other bytes than when this store read or wrote it (or appeared,
  // or went); false for a store that never looked at the file.
  bool ChangedOnDisk(const std::filesystem::path& folder) const;
  // True when folder/group.dat exists, so that a save replaces it rather than creating it.
  static bool StoreFileExists(const std::filesystem::path& folder);
  // The name the damaged original is kept under at the next save (group.dat.damaged, .damaged.2, ...,
  // or the one that holds it already); empty when every name is taken.
  std::filesystem::path DamagedCopyName(const std::filesystem::path& folder) const;
  // Where a save kept the damaged original (or found it kept already), once; none when it kept nothing
  // since the last call.
  std::optional<std::filesystem::path> TakeKeptDamagedCopy();

  // The damaged parts of the site's schedules (each message's days, start and stop, and the site's dim
  // times), one line each, naming the message; empty when the tables can be sent as they are.
  std::vector<std::string> ScheduleProblems(int site) const;

  // Counts as usable: a stored count outside its range reads as 0.
  int GroupCount() const;
  int SiteCount() const;
  int MessageCount(int site) const;
  int MemberCount(int group) const;

  // Records by index; an index outside the counts gives an empty record.
  const SiteRecord& Site(int site) const;
  const GroupRecord& Group(int group) const;
  const MessageRecord& Message(int site, int record) const;
  std::string_view SiteName(int site) const;
  std::string_view GroupName(int group) const;
  std::string_view AddressList(int site) const;
  std::string_view FileName(int site, int record) const;

  int Language() const;  // 0..2
  // When the loaded file held a language code this version does not know (it loads as English), a
  // sentence that says so; otherwise empty.
  std::string UnknownLanguageNote() const;
  std::int32_t DefaultPort() const { return image_.defaultPort; }
  const StoreImage& Image() const { return image_; }

  // Queries.
  int FindSiteByName(std::string_view name) const;             // first site in use with exactly this name, or -1
  int FindGroupByName(std::string_view name) const;            // first group in use, or -1
  int FindMessage(int site, std::string_view fileName) const;  // first record with this file name, or -1
  bool OtherSiteHasMessage(int site, std::string_view fileName) const;
  // The site at that position of the group's members, or -1 when there is none or it names no site in use.
  int SiteOfMember(int group, int position) const;

  // Whether a site can join the store and the group, or a group the store, before a name is asked for.
  Status RoomForSite(int group) const;
  Status RoomForGroup() const;

  // Changes; none saves. A refusal changes nothing and says why.
  Status AddSite(std::string_view name, int group);
  Status AddGroup(std::string_view name);
  Status DeleteSite(int site);
  Status RemoveMember(int group, int position);
  Status DeleteGroup(int group);
  Status CheckNewMessage(int site, std::string_view fileName) const;  // what AddMessage would refuse
  Status AddMessage(int site, std::string_view fileName);
  Status DeleteMessage(int site, int record);
  Status SwapMessages(int site, int first, int second);
  Status SetSchedule(int site, int record, std::int32_t dayMask, std::int32_t startTime, std::int32_t stopTime);
  Status SetSite(int site, const SiteFields& fields);
  Status SetGroup(int group, std::string_view name, std::span<const int> members);
  Status SetDefaultPort(std::int32_t port);
  Status SetLanguage(std::int32_t language);

 private:
  bool HasSite(int site) const { return site >= 0 && site < SiteCount(); }
  bool HasGroup(int group) const { return group >= 0 && group < GroupCount(); }
  bool HasMessage(int site, int record) const { return HasSite(site) && record >= 0 && record < MessageCount(site); }
  Status CheckSiteName(std::string_view name, int except) const;
  Status CheckGroupName(std::string_view name, int except) const;
  Status KeepDamagedOriginal(const std::filesystem::path& file);
  std::optional<std::filesystem::path> KeptAlready(const std::filesystem::path& file) const;
  // The text of a name for messages, in UTF-8.
  std::string Quoted(std::string_view bytes) const;

  // group.dat as this store last read or wrote it.
  struct DiskCopy {
    enum class Kind { NotLookedAt, Missing, Unreadable, Read } kind = Kind::NotLookedAt;
    std::vector<std::uint8_t> bytes;  // what was read, for Read
    friend bool operator==(const DiskCopy&, const DiskCopy&) = default;
  };
  static DiskCopy ReadDiskCopy(const std::filesystem::path& file);

  StoreImage image_;
  bool keepOriginal_ = false;  // the file on disk is damaged: keep it before the first save replaces it
  DiskCopy onDisk_;
  std::optional<std::filesystem::path> keptCopy_;  // where the last keep put the original, until taken
  std::optional<std::int32_t> unknownLanguage_;    // the code group.dat held, when it is not a known one
};
