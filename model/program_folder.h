// The folder of the running program, where its own files live.
#pragma once

#include <filesystem>

// The folder holding the running executable (/proc/self/exe), or the current
// folder when that cannot be read.
std::filesystem::path ProgramFolder();
