// The serial-port component on POSIX terminals (serial devices and pseudo-terminals).
#pragma once

#include <string>

#include "protocol/com_ports.h"
#include "protocol/port_slots.h"
#include "protocol/serial_port.h"

struct Transfer;

// Programs reach their ports through ComPortRouter, which reads comports.ini
// and hands a device port here.
class TermiosPort final : public SerialPort {
 public:
  // Ports lead to these devices.
  explicit TermiosPort(const ComPortMap& devices);
  ~TermiosPort() override;
  TermiosPort(const TermiosPort&) = delete;
  TermiosPort& operator=(const TermiosPort&) = delete;

  // Points a port at a device path from now on (it takes effect at the next Open).
  void MapPort(int port, std::string devicePath);

  [[nodiscard]] int Open(int port) override;
  int Close(int port) override;
  [[nodiscard]] int ConfigureLine(int port, int baudCode, int lineMode) override;
  [[nodiscard]] int SetTimeouts(int port, int totalMs, int intervalMs) override;
  [[nodiscard]] int Write(int port, std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] int Read(int port, std::span<std::uint8_t> buffer) override;
  [[nodiscard]] int LineStatus(int port) override;
  [[nodiscard]] int Clear(int port) override;
  // The configured speed; 0 when the port is not open.
  [[nodiscard]] int LineRate(int port) const override;
  [[nodiscard]] SteadyClock::time_point Now() const override { return SteadyClock::now(); }
  std::string LastErrorMessage(int port) const override;

 private:
  // A port's device; its name is the path of the open or last one.
  struct Device : PortSlot {
    std::string mapped;  // where the port leads
    int baudRate = 9600;
  };

  // The byte count of a transfer, or the error it ended in.
  static int ResultOf(Device& device, const Transfer& transfer);
  // A failed system call: vanished devices give kPortErrGone, others kPortErrFail.
  static int FailWithErrno(Device& device, const std::string& what);

  PortSlots<Device> devices_;
};
