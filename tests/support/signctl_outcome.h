// Runs signctl in-process for a test and keeps its exit status and both outputs.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/signctl/commands.h"

struct Outcome {
  int status;
  std::string out, err;
};

inline Outcome Signctl(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunSignctl(args, out, err);
  return {status, out.str(), err.str()};
}
