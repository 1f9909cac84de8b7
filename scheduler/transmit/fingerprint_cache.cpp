// The per-file fingerprint cache and the identity of a file on disk.
#include "scheduler/transmit/fingerprint_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

std::int64_t Nanoseconds(const timespec& time) {
  // Seconds and nanoseconds are combined into one count: 2 s and 5 ns give 2000000005.
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The identity is device, inode, size and the modification and change times to the nanosecond; a
// change in any of them makes a cached entry miss.
FileIdentity IdentityOfStatus(const struct stat& status) {
  return FileIdentity{status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
                      Nanoseconds(status.st_ctim)};
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
  struct stat status {};
  // stat follows links, so this is the identity of the link's target. Any failure gives none.
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return IdentityOfStatus(status);
}

std::optional<FileIdentity> PlainFileIdentityIn(int folder, const std::string& name) {
  struct stat status {};
  // With AT_SYMLINK_NOFOLLOW the link itself is examined, so a link, a folder or any other
  // non-regular entry gives none.
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return IdentityOfStatus(status);
}

// An entry is found only when its stored identity and its labels before encoding both match. It is
// returned as a copy, so the caller holds nothing inside the map once the lock is released.
std::optional<FingerprintCache::Entry> FingerprintCache::Find(const std::string& key, const FileIdentity& identity,
                                                              const FileLabels& labels) const {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.identity != identity || !(found->second.labelsBefore == labels)) {
    return std::nullopt;
  }
  return found->second;
}

void FingerprintCache::Keep(const std::string& key, Entry entry) {
  const std::lock_guard lock(mutex_);
  // A later entry under the same key replaces the earlier one.
  entries_.insert_or_assign(key, std::move(entry));
}

std::size_t FingerprintCache::Size() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}
