// Loading and saving the two phone list files with their load rules.
#include "protocol/phone_list.h"

#include <algorithm>
#include <string_view>

#include "model/file_io.h"

namespace {

constexpr std::size_t kMaxListFileBytes = 16u << 20;

// Lines of a text file ended by LF or CR LF; a last line without an end counts too.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  const auto bytes = ReadWholeFile(path, kMaxListFileBytes);
  if (!bytes) return lines;
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

Status WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

Status RemoveIfPresent(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::remove(path, error);
  if (error) return Failure{path.string() + ": " + error.message()};
  return {};
}

}  // namespace

PhoneList PhoneList::Load(const std::filesystem::path& folder) {
  PhoneList list;
  const auto aliasesPath = folder / kPhoneAliasesFileName;
  const auto numbersPath = folder / kPhoneNumbersFileName;
  std::error_code error;
  if (!std::filesystem::exists(aliasesPath, error)) {
    // Numbers without their aliases cannot be dialled by name; they go.
    (void)RemoveIfPresent(numbersPath);
    return list;
  }
  const auto aliases = ReadLines(aliasesPath);
  const auto numbers = ReadLines(numbersPath);
  // Lists of unequal length pair by line; the shorter side is filled with
  // empty texts, so that no number is lost and the operator can see and delete it.
  for (std::size_t i = 0; i < std::max(aliases.size(), numbers.size()); ++i) {
    list.entries_.push_back(
        {i < aliases.size() ? aliases[i] : std::string(), i < numbers.size() ? numbers[i] : std::string()});
  }
  return list;
}

Status PhoneList::Save(const std::filesystem::path& folder) const {
  std::vector<std::string> aliases, numbers;
  for (const PhoneEntry& entry : entries_) {
    aliases.push_back(entry.alias);
    numbers.push_back(entry.number);
  }
  if (Status written = WriteLines(folder / kPhoneAliasesFileName, aliases); !written) return written;
  return WriteLines(folder / kPhoneNumbersFileName, numbers);
}

void PhoneList::Add(std::string alias, std::string number) {
  entries_.push_back({std::move(alias), std::move(number)});
}

bool PhoneList::Delete(int index) {
  if (!HasEntry(index)) return false;
  entries_.erase(entries_.begin() + index);
  return true;
}

Status PhoneList::ClearAll(const std::filesystem::path& folder) {
  entries_.clear();
  if (Status removed = RemoveIfPresent(folder / kPhoneAliasesFileName); !removed) return removed;
  return RemoveIfPresent(folder / kPhoneNumbersFileName);
}
