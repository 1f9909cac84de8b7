// The per-port bookkeeping of the port components.
#include "protocol/port_slots.h"

#include <cstring>

int PortSlot::Fail(int code, const std::string& what, int error) {
  lastError = name + ": " + what + (error != 0 ? std::string(": ") + std::strerror(error) : "");
  return code;
}

void PortSlot::Opened(UniqueFd opened) {
  fd = std::move(opened);
  // Every Open starts again from 5000 ms both ways, so timeouts set before an earlier Close do not
  // carry over.
  totalMs = intervalMs = 5000;
  lastError.clear();
}
