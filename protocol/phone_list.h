// The phone list: aliases and numbers of remote signs, kept in item0.dat and item1.dat.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "model/result.h"

inline constexpr const char* kPhoneAliasesFileName = "item0.dat";
inline constexpr const char* kPhoneNumbersFileName = "item1.dat";

// Entries are bytes in the code page of the language, as typed.
struct PhoneEntry {
  std::string alias;
  std::string number;
  friend bool operator==(const PhoneEntry&, const PhoneEntry&) = default;
};

class PhoneList {
 public:
  // Loads folder/item0.dat and folder/item1.dat. Without item0.dat a stray
  // item1.dat is deleted. Numbers are paired with aliases by line; when one
  // file has more lines, the other side of those entries is empty.
  static PhoneList Load(const std::filesystem::path& folder);
  // Replaces both files (one line each entry, CR LF ends).
  Status Save(const std::filesystem::path& folder) const;

  void Add(std::string alias, std::string number);
  bool HasEntry(int index) const { return index >= 0 && static_cast<std::size_t>(index) < entries_.size(); }
  // Removes the entry at index; false (and nothing changes) when there is none.
  bool Delete(int index);
  // Deletes both files where they exist and empties the list.
  Status ClearAll(const std::filesystem::path& folder);

  std::size_t Size() const { return entries_.size(); }
  const PhoneEntry& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  const std::vector<PhoneEntry>& Entries() const { return entries_; }

 private:
  std::vector<PhoneEntry> entries_;
};
