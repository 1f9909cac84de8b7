// The serial-port component over raw TCP: each port a connection to a serial device server.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "model/unique_fd.h"
#include "protocol/port_slots.h"
#include "protocol/serial_port.h"
#include "protocol/tcp_address.h"

struct Transfer;

// Programs reach their ports through ComPortRouter, which reads comports.ini
// and hands a network port here.
class TcpPort final : public SerialPort {
 public:
  static constexpr std::chrono::milliseconds kConnectTimeout{5000};

  // Open gives up on a server (its name lookup and the connection together)
  // after connectTimeout.
  explicit TcpPort(std::chrono::milliseconds connectTimeout = kConnectTimeout);
  ~TcpPort() override;
  TcpPort(const TcpPort&) = delete;
  TcpPort& operator=(const TcpPort&) = delete;

  // Points a port at a server from now on (it takes effect at the next Open).
  void MapPort(int port, TcpAddress server);
  // Called every few tens of milliseconds while Open waits for the server, so
  // that a window can repaint.
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

  // Connects (TCP_NODELAY, keepalive). Error reasons name tcp://HOST:PORT.
  [[nodiscard]] int Open(int port) override;
  int Close(int port) override;
  // The device server's own line setting applies; a known baud code and line
  // mode are accepted and change nothing on the connection.
  [[nodiscard]] int ConfigureLine(int port, int baudCode, int lineMode) override;
  [[nodiscard]] int SetTimeouts(int port, int totalMs, int intervalMs) override;
  [[nodiscard]] int Write(int port, std::span<const std::uint8_t> bytes) override;
  // kPortErrGone once the server has closed or reset the connection.
  [[nodiscard]] int Read(int port, std::span<std::uint8_t> buffer) override;
  // kLineCarrier while the connection stands, 0 once the server has closed it.
  [[nodiscard]] int LineStatus(int port) override;
  // Drops received bytes not yet read; kPortErrGone when the server has closed the connection.
  [[nodiscard]] int Clear(int port) override;
  // The server's line runs at a speed the program does not know: the fastest
  // there is, 38400 bit/s, while the connection is open; 0 otherwise.
  [[nodiscard]] int LineRate(int port) const override;
  [[nodiscard]] SteadyClock::time_point Now() const override { return SteadyClock::now(); }
  std::string LastErrorMessage(int port) const override;

 private:
  // A port's connection; its name is tcp://HOST:PORT of the open or last one.
  struct Connection : PortSlot {
    std::optional<TcpAddress> server;  // set by MapPort
  };

  // A connected socket to the server within the connect timeout, or the reason.
  Result<UniqueFd> Connect(const TcpAddress& server);
  // The byte count of a transfer, or the error it ended in.
  static int ResultOf(Connection& connection, const Transfer& transfer);

  std::chrono::milliseconds connectTimeout_;
  PortSlots<Connection> connections_;
  std::function<void()> idleHook_;
};
