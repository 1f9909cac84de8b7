// The project's version, set in one place: the top-level CMakeLists.txt.
#pragma once

#include <string>
#include <string_view>

// "7.0" and the like.
std::string_view ProjectVersion();
// What --version prints for a program: "signctl (Panel Sign) 7.0" and a line end.
std::string VersionLine(std::string_view program);
// For the windowed programs: when the one argument is --version, prints the version line on
// standard output and returns true, before any display is needed.
bool PrintedVersionOnRequest(int argc, char** argv, std::string_view program);
