// signctl: the command-line tool for sign messages.
#include <iostream>
#include <string>
#include <vector>

#include "tools/signctl/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunSignctl(args, std::cout, std::cerr);
}
