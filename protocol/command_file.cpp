// The private command folder and each send's own command file.
#include "protocol/command_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/file_io.h"

namespace {

// Makes the folder with mode 0700 and accepts one that already exists, then checks it with lstat,
// which does not follow a final symbolic link: it must be a real directory owned by the calling
// user, and any group or other permission bits are removed with chmod.
Status EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failure{PathError(folder, errno)};
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return Failure{PathError(folder, errno)};
  if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) return Failure{folder.string() + ": not a private folder"};
  if (info.st_uid != ::getuid()) return Failure{folder.string() + ": belongs to another user"};
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return Failure{PathError(folder, errno)};
  return {};
}

// Six random bytes, each mapped to one of the 62 letters and digits by its value modulo 62; byte
// 200 gives 200 % 62 = 14, the letter 'o'. An empty result means getrandom failed, and errno holds
// why.
std::string RandomSuffix() {
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::array<unsigned char, 6> noise{};
  if (::getrandom(noise.data(), noise.size(), 0) != static_cast<ssize_t>(noise.size())) return {};
  std::string suffix;
  for (unsigned char byte : noise) suffix += kLetters[byte % (sizeof kLetters - 1)];
  return suffix;
}

}  // namespace

Result<std::filesystem::path> CommandFolder() {
  std::filesystem::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    folder = std::filesystem::path(runtime) / "panelsign";
  } else {
    // Without a runtime folder the uid keeps users apart, e.g. /tmp/panelsign-1000 for uid 1000.
    folder = "/tmp/panelsign-" + std::to_string(::getuid());
  }
  if (Status ready = EnsurePrivateFolder(folder); !ready) return Failure{ready.Reason()};
  return folder;
}

Result<CommandFile> CommandFile::Create(const std::filesystem::path& folder) {
  // O_EXCL fails on any existing name and O_NOFOLLOW on a link, so only a file this call created
  // is returned; a taken name (EEXIST) is retried with fresh noise up to 100 times, and any other
  // error ends the search at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string suffix = RandomSuffix();
    if (suffix.empty()) return Failure{folder.string() + ": no random name: " + std::strerror(errno)};
    auto path = folder / ("templog-" + suffix + ".dat");
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Valid()) return CommandFile(std::move(fd), std::move(path));
    if (errno != EEXIST) return Failure{PathError(path, errno)};
  }
  return Failure{folder.string() + ": no free command file name"};
}

CommandFile::~CommandFile() {
  if (fd_.Valid()) ::unlink(path_.c_str());
}

Status CommandFile::Replace(std::span<const std::uint8_t> bytes) {
  // Truncating and rewinding first leaves exactly bytes in the file: ten bytes written over fifty
  // leave no tail of the old content.
  if (::ftruncate(fd_.Get(), 0) != 0 || ::lseek(fd_.Get(), 0, SEEK_SET) != 0) return Failure{PathError(path_, errno)};
  return WriteAllTo(fd_.Get(), bytes, path_);
}

Result<std::vector<std::uint8_t>> CommandFile::ReadBack() const {
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 65536> chunk;
  for (;;) {
    // pread at the count already read neither depends on nor moves the descriptor's offset; EINTR
    // retries, zero ends, and the size limit is checked before each append.
    const ssize_t got = ::pread(fd_.Get(), chunk.data(), chunk.size(), static_cast<off_t>(bytes.size()));
    if (got < 0) {
      const int error = errno;
      if (error == EINTR) continue;
      return Failure{PathError(path_, error)};
    }
    if (got == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxCommandFileBytes) {
      return Failure{path_.string() + ": longer than " + std::to_string(kMaxCommandFileBytes) + " bytes"};
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
}
