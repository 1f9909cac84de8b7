// Fuzzes LoadSettings: any setup.ini yields clamped values that save and load back unchanged.
#include <cstdlib>

#include "fuzz/fuzz_file.h"
#include "model/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteFuzzFile(FuzzFolder() / kSettingsFileName, data, size);
  Settings settings;
  LoadSettings(settings, FuzzFolder());
  if (settings.SignHeight < 7 || settings.SignHeight > 60 || settings.SignWidth < 32 || settings.SignWidth > 256 ||
      settings.Language > 7) {
    std::abort();
  }
  if (!SaveSettings(settings, FuzzFolder())) std::abort();
  Settings again;
  LoadSettings(again, FuzzFolder());
  if (!(again == settings)) std::abort();
  return 0;
}
