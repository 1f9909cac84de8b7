// signctl-completion FILE: writes signctl's bash completion script, for the build to install.
#include <cstdio>
#include <fstream>

#include "tools/signctl/bash_completion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: signctl-completion FILE\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1]);
  WriteBashCompletion(out);
  out.close();
  if (out.good()) return 0;
  std::fprintf(stderr, "signctl-completion: cannot write %s\n", argv[1]);
  return 1;
}
