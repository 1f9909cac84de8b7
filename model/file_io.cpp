// Whole-file reading and atomic replacement on POSIX file descriptors.
#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string Describe(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                FollowLinks follow) {
  const int noFollow = follow == FollowLinks::No ? O_NOFOLLOW : 0;
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | noFollow));
  if (file.Get() < 0) return Failure{Describe(path, errno)};
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Failure{Describe(path, errno)};
  if (!S_ISREG(info.st_mode)) return Failure{path.string() + ": not a regular file"};

  std::vector<std::uint8_t> bytes;
  // The size as the file stands, so that reading a large file does not copy it again and again.
  bytes.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), maxBytes));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Failure{Describe(path, errno)};
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Failure{path.string() + ": file is too long (more than " + std::to_string(maxBytes) + " bytes)"};
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (file.Get() < 0) return Failure{Describe(temporary, errno)};

  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::unlink(temporary.c_str());
      return Failure{Describe(temporary, error)};
    }
    written += static_cast<std::size_t>(put);
  }
  if (::fsync(file.Get()) != 0 || ::close(file.Release()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure{Describe(temporary, error)};
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Failure{Describe(path, error)};
  }
  return {};
}
