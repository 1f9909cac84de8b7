// A sign machine served on a real pseudo-terminal by a thread of the test, so that tests can read what it received.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "model/unique_fd.h"
#include "tools/virtualsign/sign_machine.h"

class PtySign {
 public:
  PtySign();
  ~PtySign();
  PtySign(const PtySign&) = delete;
  PtySign& operator=(const PtySign&) = delete;

  // The device a port opens to reach the sign; empty when the terminal could not be made.
  const std::string& DevicePath() const { return devicePath_; }
  // What the sign holds now.
  SignState State();

 private:
  void Serve();

  UniqueFd master_;
  UniqueFd slave_;  // held open so that the line stays up between the users of the device
  std::string devicePath_;
  std::mutex mutex_;
  SignMachine machine_{SignBehaviour{}};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
