// Whole-file reading and safe replacement on POSIX file descriptors.
#include "model/file_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "model/unique_fd.h"

namespace {

// Symbolic links followed before a save gives up, as the kernel does.
constexpr int kMaxLinkHops = 40;
// How long a write to a FIFO or device waits for its reader to take bytes.
constexpr int kStalledWriteMs = 5000;

// What a save will write to: the path itself, or the file its links lead to.
struct SaveTarget {
  std::filesystem::path path;
  std::optional<struct stat> existing;  // none when nothing is there yet
};

Result<SaveTarget> ResolveSaveTarget(std::filesystem::path path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      const int error = errno;
      if (error == ENOENT) return SaveTarget{path, std::nullopt};
      return Failure{PathError(path, error)};
    }
    if (!S_ISLNK(info.st_mode)) return SaveTarget{path, info};
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (length < 0) return Failure{PathError(path, errno)};
    const std::filesystem::path next(std::string(target.data(), static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return Failure{PathError(path, ELOOP)};
}

// A new file beside target, under a name nobody else holds (created, never reused).
Result<std::pair<UniqueFd, std::filesystem::path>> CreateTemporaryBeside(const std::filesystem::path& target) {
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::array<unsigned char, 6> noise{};
    if (::getrandom(noise.data(), noise.size(), 0) != static_cast<ssize_t>(noise.size())) {
      return Failure{std::string("no random name for a temporary file: ") + std::strerror(errno)};
    }
    std::string suffix = ".";
    for (unsigned char byte : noise) suffix += kLetters[byte % (sizeof kLetters - 1)];
    std::filesystem::path temporary = target;
    temporary += suffix + ".tmp";
    // 0666 lets the umask decide, as for any file the user creates.
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.Valid()) return std::pair{std::move(fd), temporary};
    if (errno != EEXIST) return Failure{PathError(temporary, errno)};
  }
  return Failure{target.string() + ": no free name for a temporary file beside it"};
}

Status ReplaceRegularFile(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
  auto created = CreateTemporaryBeside(target.path);
  if (!created) return Failure{created.Reason()};
  UniqueFd& file = created->first;
  const std::filesystem::path& temporary = created->second;
  const auto fail = [&temporary](Status status) {
    ::unlink(temporary.c_str());
    return status;
  };
  if (target.existing && ::fchmod(file.Get(), target.existing->st_mode & 07777) != 0) {
    return fail(Failure{PathError(temporary, errno)});
  }
  if (Status written = WriteAllTo(file.Get(), bytes, temporary); !written) return fail(written);
  if (::fsync(file.Get()) != 0 || file.Close() != 0) return fail(Failure{PathError(temporary, errno)});
  if (::rename(temporary.c_str(), target.path.c_str()) != 0) return fail(Failure{PathError(target.path, errno)});
  return {};
}

// A device or FIFO cannot be replaced: its content is the bytes written to it. Opened without waiting,
// so that a FIFO nobody reads is refused at once instead of holding the program.
Status WriteInPlace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!file.Valid()) {
    if (errno == ENXIO) return Failure{path.string() + ": a FIFO that no program reads"};
    return Failure{PathError(path, errno)};
  }
  if (Status written = WriteAllTo(file.Get(), bytes, path); !written) return written;
  if (file.Close() != 0) return Failure{PathError(path, errno)};
  return {};
}

}  // namespace

std::string PathError(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

Status WriteAllTo(int fd, std::span<const std::uint8_t> bytes, const std::filesystem::path& shownAs) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      if (error == EAGAIN) {
        // A FIFO or device opened without blocking: wait a bounded time for its reader to make room.
        pollfd room{fd, POLLOUT, 0};
        if (::poll(&room, 1, kStalledWriteMs) > 0) continue;
        return Failure{shownAs.string() + ": nothing was read from it for " + std::to_string(kStalledWriteMs / 1000) +
                       " s; the write was given up"};
      }
      return Failure{PathError(shownAs, error)};
    }
    written += static_cast<std::size_t>(put);
  }
  return {};
}

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                FollowLinks follow) {
  const int noFollow = follow == FollowLinks::No ? O_NOFOLLOW : 0;
  // Non-blocking, so that a FIFO or a terminal given by mistake cannot hang the open.
  UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow));
  if (!file.Valid()) return Failure{PathError(path, errno)};
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) return Failure{PathError(path, errno)};
  if (!S_ISREG(info.st_mode)) return Failure{path.string() + ": not a regular file"};
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return Failure{path.string() + ": file is too long (more than " + std::to_string(maxBytes) + " bytes)"};
  }

  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::array<std::uint8_t, 65536> chunk;
  for (;;) {
    const ssize_t got = ::read(file.Get(), chunk.data(), chunk.size());
    if (got < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      return Failure{PathError(path, error)};
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Failure{path.string() + ": file is too long (more than " + std::to_string(maxBytes) + " bytes)"};
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  // A file rewritten in place while it was read holds a mix of two versions: none of it is used.
  struct stat after {};
  if (::fstat(file.Get(), &after) != 0) return Failure{PathError(path, errno)};
  if (after.st_size != info.st_size || bytes.size() != static_cast<std::size_t>(info.st_size) ||
      after.st_mtim.tv_sec != info.st_mtim.tv_sec || after.st_mtim.tv_nsec != info.st_mtim.tv_nsec) {
    return Failure{path.string() + ": the file changed while it was read (" + std::to_string(info.st_size) +
                   " bytes when opened, " + std::to_string(bytes.size()) + " read); try again once it is written"};
  }
  return bytes;
}

Status WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const auto target = ResolveSaveTarget(path);
  if (!target) return Failure{target.Reason()};
  if (!target->existing || S_ISREG(target->existing->st_mode)) return ReplaceRegularFile(*target, bytes);
  const mode_t type = target->existing->st_mode & S_IFMT;
  if (type == S_IFCHR || type == S_IFIFO) return WriteInPlace(target->path, bytes);
  if (type == S_IFDIR) return Failure{target->path.string() + ": is a folder"};
  return Failure{target->path.string() + ": not a regular file, character device or FIFO"};
}
