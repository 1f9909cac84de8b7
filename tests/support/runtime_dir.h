// Points XDG_RUNTIME_DIR somewhere else for one test, so its command file is its own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class RuntimeDir {
 public:
  explicit RuntimeDir(const std::filesystem::path& path) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    ::setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  }
  ~RuntimeDir() {
    if (old_.empty()) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    }
  }
  RuntimeDir(const RuntimeDir&) = delete;
  RuntimeDir& operator=(const RuntimeDir&) = delete;

 private:
  std::string old_;
};
