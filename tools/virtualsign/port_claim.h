// A sign registered in comports.ini, marked with its process id, and unregistered at its end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "model/result.h"

// The comment line above a claimed port's line: this text and the sign's process id.
inline constexpr std::string_view kClaimComment = "# virtualsign pid ";
// A user's line for the claimed port, kept as a comment while the claim lasts:
// kClaimComment, the process id, this text and the line as it was.
inline constexpr std::string_view kHiddenLineMark = " hides: ";

// A claimed port; the destructor takes the claim's two lines out of comports.ini again and puts back
// the lines it hid, and removes the file too when the claim made it and nothing else was added since.
class PortClaim {
 public:
  PortClaim(std::filesystem::path folder, int port, bool madeTheFile)
      : folder_(std::move(folder)), port_(port), madeTheFile_(madeTheFile) {}
  ~PortClaim();
  PortClaim(PortClaim&& other) noexcept
      : folder_(std::move(other.folder_)), port_(std::exchange(other.port_, 0)), madeTheFile_(other.madeTheFile_) {}
  PortClaim(const PortClaim&) = delete;
  PortClaim& operator=(const PortClaim&) = delete;
  PortClaim& operator=(PortClaim&&) = delete;

  int Port() const { return port_; }

 private:
  std::filesystem::path folder_;
  int port_;
  bool madeTheFile_;
};

// The text without the claims of processes that have ended (pseudo-terminal numbers are reused), with
// the lines they hid put back; every other line stays as it was.
std::string WithoutEndedClaims(std::string_view text, bool (*alive)(pid_t));

// Every change below reads, changes and writes folder/comports.ini under its lock (comports.ini.lock),
// so that signs started together never claim one port or lose each other's lines, and removes the
// claims of ended processes first.

// Claims port for devicePath: the lines of the file that name the port are hidden until the claim goes.
// Refused while a running sign claims the port.
Result<PortClaim> ClaimPort(const std::filesystem::path& folder, int port, const std::string& devicePath);

// Claims for devicePath the lowest port that no line of the file names and whose default device
// (defaultDevices/ttyS<n-1>) cannot be opened. The reason when every port is named or present.
Result<PortClaim> ClaimFreePort(const std::filesystem::path& folder, const std::string& devicePath,
                                const std::filesystem::path& defaultDevices);
