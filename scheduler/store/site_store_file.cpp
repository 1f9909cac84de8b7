// Loading and saving group.dat: under its lock, never over another program's save, never into anything
// but a regular file, keeping a damaged original before it is first replaced.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "model/file_io.h"
#include "model/unique_fd.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_image_codec.h"

namespace {

// A group.dat far beyond its size is not read at all; it is kept aside like any damaged file.
constexpr std::size_t kReadLimit = 16 * kStoreBytes;
constexpr int kDamagedNames = 99;

// Whether anything is there, a link to nothing included: a name that is not free.
bool NameTaken(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Whether there is a file to read, through any links: a link to nothing is no store yet.
bool FileThere(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error) || (error && NameTaken(path));
}

// group.dat.damaged for number 1, group.dat.damaged.2, .3 ... after it.
std::filesystem::path DamagedName(const std::filesystem::path& file, int number) {
  std::filesystem::path name = file;
  name += kDamagedSuffix;
  if (number > 1) name += "." + std::to_string(number);
  return name;
}

// The first damaged name nothing holds; empty when all are taken.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
  for (int number = 1; number <= kDamagedNames; ++number) {
    if (!NameTaken(DamagedName(file, number))) return DamagedName(file, number);
  }
  return {};
}

bool SameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  struct stat one {
  }, other{};
  return ::stat(first.c_str(), &one) == 0 && ::stat(second.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// What kind of file a save would have to write into, when it is not a regular file.
std::optional<std::string> NotARegularFile(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  return "not a regular file";
}

// Writes bytes as a new file under a free name, never through a link; nothing stays on failure.
Status WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  UniqueFd file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file.Valid()) return Failure{PathError(path, errno)};
  Status written = WriteAllTo(file.Get(), bytes, path);
  if (written && (::fsync(file.Get()) != 0 || file.Close() != 0)) {
    written = Failure{PathError(path, errno)};
  }
  if (!written) ::unlink(path.c_str());
  return written;
}

}  // namespace

bool SiteStore::StoreFileExists(const std::filesystem::path& folder) { return FileThere(folder / kStoreFileName); }

std::filesystem::path SiteStore::DamagedCopyName(const std::filesystem::path& folder) const {
  const std::filesystem::path file = folder / kStoreFileName;
  if (auto kept = KeptAlready(file)) return *kept;
  return FreeDamagedName(file);
}

// A damaged name that holds the original already: the same bytes, or for a file never read, the file
// itself. A run whose save failed after keeping it, or a later one that found the file still damaged,
// keeps it once.
std::optional<std::filesystem::path> SiteStore::KeptAlready(const std::filesystem::path& file) const {
  for (int number = 1; number <= kDamagedNames; ++number) {
    const std::filesystem::path name = DamagedName(file, number);
    if (!NameTaken(name)) continue;
    const bool same = onDisk_.kind == DiskCopy::Kind::Read ? ReadDiskCopy(name) == onDisk_ : SameFile(name, file);
    if (same) return name;
  }
  return std::nullopt;
}

Result<FileLock> SiteStore::LockStoreFile(const std::filesystem::path& folder) {
  return FileLock::Beside(folder / kStoreFileName);
}

SiteStore::DiskCopy SiteStore::ReadDiskCopy(const std::filesystem::path& file) {
  if (!FileThere(file)) return {DiskCopy::Kind::Missing, {}};
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, kReadLimit);
  if (!bytes) return {DiskCopy::Kind::Unreadable, {}};
  return {DiskCopy::Kind::Read, std::move(*bytes)};
}

void SiteStore::Clear() {
  const std::vector<std::uint8_t> zeros(kStoreBytes, 0);
  DecodeStoreImage(std::span<const std::uint8_t, kStoreBytes>(zeros.data(), kStoreBytes), image_);
  keepOriginal_ = false;
  onDisk_ = {};
}

Result<std::vector<std::string>> SiteStore::LoadStore(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kStoreFileName;
  if (!FileThere(file)) {
    onDisk_ = {DiskCopy::Kind::Missing, {}};
    return std::vector<std::string>{};
  }
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, kReadLimit);
  if (!bytes) {
    keepOriginal_ = true;
    onDisk_ = {DiskCopy::Kind::Unreadable, {}};
    return Failure{std::string(kStoreFileName) + " could not be read (" + bytes.Reason() + ")"};
  }
  onDisk_ = {DiskCopy::Kind::Read, *bytes};
  std::vector<std::string> problems;
  if (bytes->size() != kStoreBytes) {
    keepOriginal_ = true;
    problems.push_back(std::string(kStoreFileName) + " is " + std::to_string(bytes->size()) + " bytes long, not " +
                       std::to_string(kStoreBytes) +
                       (bytes->size() < kStoreBytes ? "; what is missing reads as empty." : "; the rest is left out."));
  }
  if (bytes->size() < kStoreBytes) {
    // A short file overwrites only the fields it holds, as reading record by record would.
    std::vector<std::uint8_t> image = EncodeStoreImage(image_);
    std::copy(bytes->begin(), bytes->end(), image.begin());
    bytes->swap(image);
  }
  DecodeStoreImage(std::span<const std::uint8_t, kStoreBytes>(bytes->data(), kStoreBytes), image_);
  // A language of a later version is no damage: it loads as English and is said once.
  unknownLanguage_.reset();
  if (image_.language < 0 || image_.language >= kLanguages) {
    unknownLanguage_ = image_.language;
    image_.language = 0;
  }
  return problems;
}

std::string SiteStore::UnknownLanguageNote() const {
  if (!unknownLanguage_) return {};
  return std::string(kStoreFileName) + " holds the language code " + std::to_string(*unknownLanguage_) +
         ", which this version does not know; English is used.";
}

bool SiteStore::ChangedOnDisk(const std::filesystem::path& folder) const {
  if (onDisk_.kind == DiskCopy::Kind::NotLookedAt) return false;
  return !(ReadDiskCopy(folder / kStoreFileName) == onDisk_);
}

std::optional<std::filesystem::path> SiteStore::TakeKeptDamagedCopy() { return std::exchange(keptCopy_, std::nullopt); }

// The bytes read are kept, whatever the file is: a link keeps its name and the file it leads to is
// replaced afterwards, so a link to the original would show the new store.
Status SiteStore::KeepDamagedOriginal(const std::filesystem::path& file) {
  const bool read = onDisk_.kind == DiskCopy::Kind::Read;
  if (!read && !NameTaken(file)) return {};
  if (auto kept = KeptAlready(file)) {
    keptCopy_ = *kept;
    return {};
  }
  const std::filesystem::path target = FreeDamagedName(file);
  const std::string failure = "The damaged " + file.filename().string() + " could not be kept beside it";
  if (target.empty()) return Failure{failure + ": remove old " + kStoreFileName + kDamagedSuffix + " files."};
  if (read) {
    if (Status written = WriteNewFile(target, onDisk_.bytes); !written)
      return Failure{failure + ": " + written.Reason()};
  } else if (::linkat(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    // Unread (too long, or not readable): the file the links lead to gets a second name.
    return Failure{failure + " as " + PathError(target, errno)};
  }
  keptCopy_ = target;
  return {};
}

Status SiteStore::SaveStore(const std::filesystem::path& folder, IfChangedOnDisk ifChanged) {
  Result<FileLock> lock = LockStoreFile(folder);
  if (!lock) return Failure{lock.Reason() + "; nothing was saved."};
  return SaveStore(folder, *lock, ifChanged);
}

Status SiteStore::SaveStore(const std::filesystem::path& folder, const FileLock& /*held*/, IfChangedOnDisk ifChanged) {
  const std::filesystem::path file = folder / kStoreFileName;
  // A FIFO would hold the save until some program reads it; a folder or device cannot hold the store.
  if (const auto kind = NotARegularFile(file)) {
    return Failure{file.string() + " is " + *kind + ", not a regular file; nothing was saved."};
  }
  if (ifChanged == IfChangedOnDisk::Refuse && ChangedOnDisk(folder)) {
    return Failure{file.string() + " was changed by another program since it was read; nothing was saved."};
  }
  if (keepOriginal_) {
    if (Status kept = KeepDamagedOriginal(file); !kept) return Failure{kept.Reason() + "; nothing was saved."};
    keepOriginal_ = false;
  }
  std::vector<std::uint8_t> bytes = EncodeStoreImage(image_);
  if (Status written = WriteFileAtomically(file, bytes); !written) return written;
  onDisk_ = {DiskCopy::Kind::Read, std::move(bytes)};
  return {};
}
