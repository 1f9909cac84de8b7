// Fuzzes the comports.ini reader: every port is a device, a server or an error, never two,
// a server reads back from what is shown of it, and registering a device on a clean file
// gives exactly that device.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_file.h"
#include "protocol/com_ports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = FuzzFolder() / kComPortsFileName;
  WriteFuzzFile(path, data, size);
  const ComPortsFile file = LoadComPortsFile(path);
  for (const ComPortTarget& target : file.ports) {
    if (target.device.empty() == target.error.empty()) std::abort();
    if (target.server) {
      const auto shown = ParseTcpUrl(target.device);
      if (!shown || *shown != *target.server || TcpUrlOf(*shown) != target.device) std::abort();
    } else if (!target.device.empty() && target.device.front() != '/') {
      std::abort();
    }
  }
  if (file.problems.empty()) {
    for (const ComPortTarget& target : file.ports) {
      if (!target.error.empty()) std::abort();
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ComPortsFile registered = ParseComPorts(WithComPortLine(text, 3, "/dev/pts/9"));
    const auto device = registered.DeviceOf(3);
    if (!registered.problems.empty() || !device || *device != "/dev/pts/9") std::abort();
    for (int port : {1, 2, 4}) {
      if (*registered.DeviceOf(port) != *file.DeviceOf(port)) std::abort();
    }
  }
  return 0;
}
