// Loading and saving group.dat, keeping a damaged original before it is first replaced.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/file_io.h"
#include "scheduler/store/site_store.h"
#include "scheduler/store/store_image_codec.h"

namespace {

// A group.dat far beyond its size is not read at all; it is kept aside like any damaged file.
constexpr std::size_t kReadLimit = 16 * kStoreBytes;

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// group.dat.damaged, or group.dat.damaged.2, .3 ... when earlier ones are kept already; empty when all are taken.
std::filesystem::path FreeDamagedName(const std::filesystem::path& file) {
  for (int number = 1; number < 100; ++number) {
    std::filesystem::path name = file;
    name += kDamagedSuffix;
    if (number > 1) name += "." + std::to_string(number);
    if (!Exists(name)) return name;
  }
  return {};
}

}  // namespace

bool SiteStore::StoreFileExists(const std::filesystem::path& folder) { return Exists(folder / kStoreFileName); }

Result<std::vector<std::string>> SiteStore::LoadStore(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kStoreFileName;
  if (!Exists(file)) return std::vector<std::string>{};
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, kReadLimit);
  if (!bytes) {
    keepOriginal_ = true;
    return Failure{std::string(kStoreFileName) + " could not be read (" + bytes.Reason() + ")"};
  }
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

Status SiteStore::KeepDamagedOriginal(const std::filesystem::path& file) const {
  if (!Exists(file)) return {};
  const std::filesystem::path target = FreeDamagedName(file);
  const std::string failure = "The damaged " + file.filename().string() + " could not be kept beside it";
  if (target.empty()) return Failure{failure + ": remove old " + kStoreFileName + kDamagedSuffix + " files."};
  if (::link(file.c_str(), target.c_str()) == 0) return {};
  if (errno == EEXIST) return Failure{failure + " as " + target.string() + ": " + std::strerror(errno)};
  // A folder without hard links gets a copy.
  Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, kReadLimit);
  if (!bytes) return Failure{failure + ": " + bytes.Reason()};
  if (Status copied = WriteFileAtomically(target, *bytes); !copied) return Failure{failure + ": " + copied.Reason()};
  return {};
}

Status SiteStore::SaveStore(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kStoreFileName;
  if (keepOriginal_) {
    if (Status kept = KeepDamagedOriginal(file); !kept) return Failure{kept.Reason() + "; nothing was saved."};
    keepOriginal_ = false;
  }
  return WriteFileAtomically(file, EncodeStoreImage(image_));
}
