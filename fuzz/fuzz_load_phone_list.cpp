// Fuzzes the phone list loader: the input up to its first zero byte is item0.dat,
// the rest item1.dat; whatever loads saves and loads back to the same entries.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_file.h"
#include "protocol/phone_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t* split = std::find(data, data + size, 0);
  WriteFuzzFile(FuzzFolder() / kPhoneAliasesFileName, data, static_cast<std::size_t>(split - data));
  const std::uint8_t* numbers = split == data + size ? split : split + 1;
  WriteFuzzFile(FuzzFolder() / kPhoneNumbersFileName, numbers, static_cast<std::size_t>(data + size - numbers));
  const PhoneList loaded = PhoneList::Load(FuzzFolder());
  if (const Status saved = loaded.Save(FuzzFolder()); !saved) {
    std::fprintf(stderr, "save failed: %s\n", saved.Reason().c_str());
    std::abort();
  }
  const PhoneList again = PhoneList::Load(FuzzFolder());
  if (again.Entries() != loaded.Entries()) std::abort();
  return 0;
}
