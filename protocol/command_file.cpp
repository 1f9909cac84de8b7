// Locating, writing and reading the command file safely.
#include "protocol/command_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/file_io.h"

namespace {

std::string Describe(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

Status EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failure{Describe(folder, errno)};
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return Failure{Describe(folder, errno)};
  if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) return Failure{folder.string() + ": not a private folder"};
  if (info.st_uid != ::getuid()) return Failure{folder.string() + ": belongs to another user"};
  if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return Failure{Describe(folder, errno)};
  return {};
}

}  // namespace

Result<std::filesystem::path> CommandFilePath() {
  std::filesystem::path folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') {
    folder = std::filesystem::path(runtime) / "panelsign";
  } else {
    folder = "/tmp/panelsign-" + std::to_string(::getuid());
  }
  if (Status ready = EnsurePrivateFolder(folder); !ready) return Failure{ready.Reason()};
  return folder / "templog.dat";
}

Status WriteCommandFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // The replacement is renamed over the name, so a planted link is replaced, never followed.
  return WriteFileAtomically(path, bytes);
}

Result<std::vector<std::uint8_t>> ReadCommandFile(const std::filesystem::path& path) {
  return ReadWholeFile(path, kMaxCommandFileBytes, FollowLinks::No);
}
