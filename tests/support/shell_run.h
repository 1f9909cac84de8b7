// Running a command line with bash in a folder, as a reader at a terminal would type it.
#pragma once

#include <filesystem>
#include <string>

struct ShellRun {
  int status = -1;  // the exit status; 128 + the signal's number when one ended it; -1 when bash did not start
  std::string out, err;
};

// Runs `bash -c command` in folder and waits for it; the error output passes through folder/.stderr.
ShellRun RunInFolder(const std::filesystem::path& folder, const std::string& command);
