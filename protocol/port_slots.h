// The per-port bookkeeping every port component keeps: a slot for each COM port, its timeouts and its last error.
#pragma once

#include <array>
#include <string>

#include "model/unique_fd.h"
#include "protocol/serial_port.h"

// What one COM port holds, whatever it leads to.
struct PortSlot {
  std::string name;  // what messages call it: the device path, tcp://HOST:PORT, or COMn
  UniqueFd fd;       // the open device or connection
  int totalMs = 5000;
  int intervalMs = 5000;
  std::string lastError;

  // Notes "name: what" (and the system's text for error, unless 0) as the last error; returns code.
  int Fail(int code, const std::string& what, int error);
  // Takes fd as the open port, with the timeouts every Open starts from and no error.
  void Opened(UniqueFd opened);
};

// Slots for COM1..COM4 and the error of a call that named no such port.
template <typename Slot>
class PortSlots {
 public:
  // The slot of port; null outside COM1..COM4.
  Slot* At(int port) { return IsComPort(port) ? &slots_[port - kFirstComPort] : nullptr; }
  const Slot* At(int port) const { return IsComPort(port) ? &slots_[port - kFirstComPort] : nullptr; }

  // The slot of port, or null after noting that there is no such port.
  Slot* Named(int port) {
    Slot* slot = At(port);
    if (slot == nullptr) argumentError_ = "COM" + std::to_string(port) + " is not one of COM1..COM4";
    return slot;
  }

  // The open slot of port, or null after noting why there is none.
  Slot* Open(int port) {
    Slot* slot = Named(port);
    if (slot == nullptr || slot->fd.Valid()) return slot;
    slot->lastError = "COM" + std::to_string(port) + " is not open";
    return nullptr;
  }

  [[nodiscard]] int SetTimeouts(int port, int totalMs, int intervalMs) {
    Slot* slot = Open(port);
    if (slot == nullptr) return kPortErrArg;
    if (totalMs < 0 || intervalMs < 0) return slot->Fail(kPortErrArg, "negative timeout", 0);
    slot->totalMs = totalMs;
    slot->intervalMs = intervalMs;
    return 0;
  }

  std::string LastErrorMessage(int port) const {
    const Slot* slot = At(port);
    return slot != nullptr ? slot->lastError : argumentError_;
  }

 private:
  std::array<Slot, kComPortCount> slots_;
  std::string argumentError_;
};
