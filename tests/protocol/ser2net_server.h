// Debian's serial device server, ser2net, on a loopback port in front of a device, configured as
// it ships: each connection is greeted with a banner, and what the device sends while no client is
// connected waits for the next one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/result.h"
#include "tools/virtualsign/child_process.h"

inline constexpr const char* kSer2netProgram = "/usr/sbin/ser2net";

class Ser2netServer {
 public:
  // Starts ser2net with its configuration in folder, serving device at 9600 bit/s 8N1, and waits
  // until it listens.
  static Result<std::unique_ptr<Ser2netServer>> Start(const std::filesystem::path& folder, const std::string& device);

  // tcp://127.0.0.1:PORT
  const std::string& Address() const { return address_; }

 private:
  explicit Ser2netServer(std::unique_ptr<VirtualSignProcess> process, std::string address)
      : process_(std::move(process)), address_(std::move(address)) {}

  std::unique_ptr<VirtualSignProcess> process_;  // stopped and reaped with the server
  std::string address_;
};
