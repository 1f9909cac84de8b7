// The project's version from the header CMake writes.
#include "model/project_version.h"

#include <cstdio>

#include "model/build_info.h"

std::string_view ProjectVersion() { return kProjectVersionText; }

std::string VersionLine(std::string_view program) {
  return std::string(program) + " (Panel Sign) " + std::string(ProjectVersion()) + "\n";
}

bool PrintedVersionOnRequest(int argc, char** argv, std::string_view program) {
  // Only exactly one argument equal to "--version" counts. Anything else returns false so the
  // program starts normally.
  if (argc != 2 || std::string_view(argv[1]) != "--version") return false;
  std::fputs(VersionLine(program).c_str(), stdout);
  return true;
}
