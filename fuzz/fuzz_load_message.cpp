// Fuzzes LoadMessageFile: a refused file leaves the model as it was; an accepted one survives a save and reload.
#include <cstdlib>
#include <memory>

#include "fuzz/fuzz_file.h"
#include "model/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto path = FuzzFolder() / "input.msg";
  static auto model = std::make_unique<VXM48_SIGN>();
  static auto reloaded = std::make_unique<VXM48_SIGN>();

  WriteFuzzFile(path, data, size);
  const auto before = SerializeMessage(*model);
  if (!LoadMessageFile(*model, path)) {
    if (SerializeMessage(*model) != before) std::abort();  // a refusal must change nothing
    return 0;
  }
  const auto saved = SerializeMessage(*model);
  if (!ParseMessage(saved, *reloaded) || SerializeMessage(*reloaded) != saved) std::abort();
  return 0;
}
