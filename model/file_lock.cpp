// Taking an advisory lock beside a file, with a bounded wait.
#include "model/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "model/deadline.h"
#include "model/file_io.h"

namespace {

// How often a held lock is tried again.
constexpr std::chrono::milliseconds kRetryEvery{10};

// The lock file, created when missing; never through a link, never a FIFO or device that could block.
Result<UniqueFd> OpenLockFile(const std::filesystem::path& path) {
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666));
  // Another user's lock file can still be locked through a descriptor for reading.
  if (!fd.Valid() && (errno == EACCES || errno == EROFS)) fd = UniqueFd(::open(path.c_str(), O_RDONLY | kFlags));
  if (!fd.Valid()) return Failure{PathError(path, errno)};
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Failure{PathError(path, errno)};
  if (!S_ISREG(info.st_mode)) return Failure{path.string() + ": not a regular file, so it cannot serve as a lock"};
  return fd;
}

}  // namespace

Result<FileLock> FileLock::Beside(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  std::filesystem::path path = file;
  path += kLockSuffix;
  Result<UniqueFd> fd = OpenLockFile(path);
  if (!fd) return Failure{fd.Reason()};
  const auto deadline = SteadyClock::now() + wait;
  for (;;) {
    if (::flock(fd->Get(), LOCK_EX | LOCK_NB) == 0) return FileLock(std::move(*fd));
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) return Failure{PathError(path, error)};
    if (SteadyClock::now() >= deadline) {
      return Failure{"another program is changing " + file.filename().string() + " (it holds " + path.string() +
                     "); try again"};
    }
    std::this_thread::sleep_for(kRetryEvery);
  }
}
