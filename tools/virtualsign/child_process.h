// Starting the virtual sign as a child process, for tests and benchmarks.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/result.h"
#include "model/unique_fd.h"

class VirtualSignProcess {
 public:
  // Starts the executable with args and reads the first line it prints: its
  // device path, or tcp://HOST:PORT when it listens.
  static Result<std::unique_ptr<VirtualSignProcess>> Start(const std::filesystem::path& executable,
                                                           const std::vector<std::string>& args);
  // Starts one sign for each argument list, every one before waiting for the first line of any, so that
  // they start together; each sign's process or the reason it printed nothing.
  static std::vector<Result<std::unique_ptr<VirtualSignProcess>>> StartTogether(
      const std::filesystem::path& executable, const std::vector<std::vector<std::string>>& argLists);
  // Stops the sign (SIGTERM, then SIGKILL if it lingers) and reaps it.
  ~VirtualSignProcess();
  VirtualSignProcess(const VirtualSignProcess&) = delete;
  VirtualSignProcess& operator=(const VirtualSignProcess&) = delete;

  // What a comports.ini line would lead to: the device path or the tcp:// address.
  const std::string& DevicePath() const { return devicePath_; }
  pid_t Pid() const { return pid_; }
  // Waits for the sign to end on its own; its exit status, or none after wait.
  std::optional<int> WaitForExit(std::chrono::milliseconds wait);

 private:
  VirtualSignProcess(pid_t pid, UniqueFd pidFd, UniqueFd output)
      : pid_(pid), pidFd_(std::move(pidFd)), output_(std::move(output)) {}
  static Result<std::unique_ptr<VirtualSignProcess>> Spawn(const std::filesystem::path& executable,
                                                           const std::vector<std::string>& args);
  // Reads the device path the sign prints first.
  Status ReadDevicePath();

  pid_t pid_;
  UniqueFd pidFd_;
  UniqueFd output_;
  std::string devicePath_;
  std::optional<int> exitStatus_;
};
