// virtualsign: an LED sign on a pseudo-terminal or a TCP port, for tests and for trying programs without hardware.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/virtualsign/options.h"
#include "tools/virtualsign/sign_loop.h"

int main(int argc, char** argv) {
  const pid_t parent = ::getppid();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto options = ParseVirtualSignOptions(args);
  if (!options) {
    std::cerr << "virtualsign: " << options.Reason() << "\n" << kVirtualSignUsage;
    return 2;
  }
  if (options->help) {
    std::cout << kVirtualSignUsage;
    return 0;
  }
  return RunVirtualSign(*options, parent);
}
