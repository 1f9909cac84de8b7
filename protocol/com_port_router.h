// The ports the programs use: each COM port leads, as comports.ini says at its
// Open, to a serial device or to a serial device server over TCP.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/com_ports.h"
#include "protocol/serial_port.h"
#include "protocol/tcp_port.h"
#include "protocol/termios_port.h"

class ComPortRouter final : public SerialPort {
 public:
  // Ports lead where this comports.ini says, read afresh at every Open, so that
  // a sign plugged in or registered while a program runs is found.
  explicit ComPortRouter(std::filesystem::path comPortsFile);
  // Ports lead to /dev/ttyS0../dev/ttyS3 unless mapped.
  ComPortRouter();

  // Points a port at a device path or tcp://HOST:PORT from now on, over what
  // the file says (it takes effect at the next Open; a malformed value makes
  // the port fail to open with the reason).
  void MapPort(int port, std::string_view value);
  // Called every few tens of milliseconds while a server is being reached, so
  // that a window can repaint.
  void SetIdleHook(const std::function<void()>& hook);

  [[nodiscard]] int Open(int port) override;
  int Close(int port) override;
  [[nodiscard]] int ConfigureLine(int port, int baudCode, int lineMode) override;
  [[nodiscard]] int SetTimeouts(int port, int totalMs, int intervalMs) override;
  [[nodiscard]] int Write(int port, std::span<const std::uint8_t> bytes) override;
  [[nodiscard]] int Read(int port, std::span<std::uint8_t> buffer) override;
  [[nodiscard]] int LineStatus(int port) override;
  [[nodiscard]] int Clear(int port) override;
  [[nodiscard]] int LineRate(int port) const override;
  [[nodiscard]] SteadyClock::time_point Now() const override { return SteadyClock::now(); }
  std::string LastErrorMessage(int port) const override;

 private:
  struct Route {
    std::optional<ComPortTarget> mapped;   // set by MapPort
    SerialPort* open = nullptr;            // the port that holds it while open
    const SerialPort* answered = nullptr;  // the port behind the last result, for its message
    std::string lastError;                 // when no port was reached
  };

  // Where port leads now: its mapping, else what the file says.
  ComPortTarget TargetOf(int port) const;
  // The port that holds port open, or null after noting why there is none.
  SerialPort* OpenRoute(int port);

  std::optional<std::filesystem::path> comPortsFile_;
  TermiosPort devices_{DefaultComPorts()};
  TcpPort servers_;
  std::array<Route, kComPortCount> routes_;
  std::string argumentError_;
};
