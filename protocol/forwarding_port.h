// A port that hands every call to another port it does not own: the base of ports that change one call
// of another (count what is written, hold a read back) and of a port lent to a run that ends before it.
#pragma once

#include "protocol/serial_port.h"

class ForwardingPort : public SerialPort {
 public:
  explicit ForwardingPort(SerialPort& port) : port_(port) {}

  int Open(int port) override { return port_.Open(port); }
  int Close(int port) override { return port_.Close(port); }
  int ConfigureLine(int port, int baudCode, int lineMode) override {
    return port_.ConfigureLine(port, baudCode, lineMode);
  }
  int SetTimeouts(int port, int totalMs, int intervalMs) override {
    return port_.SetTimeouts(port, totalMs, intervalMs);
  }
  int Write(int port, std::span<const std::uint8_t> bytes) override { return port_.Write(port, bytes); }
  int Read(int port, std::span<std::uint8_t> buffer) override { return port_.Read(port, buffer); }
  int LineStatus(int port) override { return port_.LineStatus(port); }
  int Clear(int port) override { return port_.Clear(port); }
  int LineRate(int port) const override { return port_.LineRate(port); }
  SteadyClock::time_point Now() const override { return port_.Now(); }
  std::string LastErrorMessage(int port) const override { return port_.LastErrorMessage(port); }

 private:
  SerialPort& port_;
};
