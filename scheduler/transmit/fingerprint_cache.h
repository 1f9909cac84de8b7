// Each message file's encoded fingerprint, kept while the file stays as it was (same size, modification
// and change times, inode), so that the state of every site is found without reading its files again.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "scheduler/transmit/file_labels.h"
#include "scheduler/transmit/fingerprint.h"

// What says a file is still the one that was read.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;  // nanoseconds since 1970
  std::int64_t changed = 0;   // nanoseconds since 1970, which no program can set back
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file path leads to; none when it cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);
// The identity of the entry name in the open folder when it is a regular file itself, no link; none otherwise.
// Looked up from the folder, not from the root: a site's files are many and the path to msg is long.
std::optional<FileIdentity> PlainFileIdentityIn(int folder, const std::string& name);

// A message file's encoding in one place of a site transmission: the same file under the same address
// and labels encodes to the same bytes. Safe to share between the threads of a parallel transmission.
class FingerprintCache {
 public:
  struct Entry {
    FileIdentity identity;
    FileLabels labelsBefore;  // the site's labels when the file was encoded
    FileLabels labelsAfter;   // and after its pictures were labelled
    Fingerprint fingerprint;
    std::size_t bytes = 0;
  };
  // The entry kept under key, when its file and labels are those given.
  std::optional<Entry> Find(const std::string& key, const FileIdentity& identity, const FileLabels& labels) const;
  void Keep(const std::string& key, Entry entry);
  std::size_t Size() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};
