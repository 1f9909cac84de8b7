// An advisory lock (flock) on a lock file beside a file that several programs read, change and write back.
#pragma once

#include <chrono>
#include <filesystem>

#include "model/result.h"
#include "model/unique_fd.h"

inline constexpr const char* kLockSuffix = ".lock";
// Long enough for another program's read, change and write of a small file on a slow disk.
inline constexpr std::chrono::milliseconds kLockWait{10000};

// Held while it lives. Every program that changes the file takes the same lock (FILE.lock, created when
// missing and never removed, so that all of them lock one inode), so their changes follow one another.
class FileLock {
 public:
  // Locks file's lock file, waiting at most wait while another holds it; the reason when it cannot.
  static Result<FileLock> Beside(const std::filesystem::path& file, std::chrono::milliseconds wait = kLockWait);

 private:
  explicit FileLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;  // closing it releases the lock
};
