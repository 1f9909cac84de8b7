// Handing each port to the terminal or the TCP port, as the map says at its Open.
#include "protocol/com_port_router.h"

ComPortRouter::ComPortRouter(std::filesystem::path comPortsFile) : comPortsFile_(std::move(comPortsFile)) {}

ComPortRouter::ComPortRouter() = default;

void ComPortRouter::MapPort(int port, std::string_view value) {
  // A port outside COM1..COM4 is ignored; the parsed value, error included, overrides the file
  // from then on.
  if (IsComPort(port)) routes_[port - kFirstComPort].mapped = ParseComPortValue(value, port);
}

void ComPortRouter::SetIdleHook(const std::function<void()>& hook) { servers_.SetIdleHook(hook); }

// Callers check IsComPort first, since port indexes routes_ directly. Without a file the defaults
// apply; with one it is loaded again on each call, so edits between Opens take effect.
ComPortTarget ComPortRouter::TargetOf(int port) const {
  const Route& route = routes_[port - kFirstComPort];
  if (route.mapped) return *route.mapped;
  if (!comPortsFile_) return {DefaultComPorts()[port - kFirstComPort], std::nullopt, {}};
  return LoadComPortsFile(*comPortsFile_).ports[port - kFirstComPort];
}

SerialPort* ComPortRouter::OpenRoute(int port) {
  if (!IsComPort(port)) {
    argumentError_ = "COM" + std::to_string(port) + " is not one of COM1..COM4";
    return nullptr;
  }
  Route& route = routes_[port - kFirstComPort];
  // A port not opened gives null, which callers turn into kPortErrArg; answered is cleared so
  // LastErrorMessage returns this note.
  if (route.open == nullptr) {
    route.answered = nullptr;
    route.lastError = "COM" + std::to_string(port) + " is not open";
    return nullptr;
  }
  // answered follows the port in use, so that port's own message explains the next failure.
  route.answered = route.open;
  return route.open;
}

int ComPortRouter::Open(int port) {
  if (!IsComPort(port)) {
    argumentError_ = "COM" + std::to_string(port) + " is not one of COM1..COM4";
    return kPortErrArg;
  }
  Route& route = routes_[port - kFirstComPort];
  // Opening an open port again does nothing and succeeds.
  if (route.open != nullptr) return 0;
  const ComPortTarget target = TargetOf(port);
  // A target error, from a malformed mapping or file line, fails the Open with that text before
  // any device or server is touched.
  if (!target.error.empty()) {
    route.answered = nullptr;
    route.lastError = target.error;
    return kPortErrFail;
  }
  SerialPort* chosen = &devices_;
  if (target.server) {
    // The chosen port is pointed at the target right before its Open, so the latest mapping or
    // file contents are what opens.
    servers_.MapPort(port, *target.server);
    chosen = &servers_;
  } else {
    devices_.MapPort(port, target.device);
  }
  // Set before Open so that a failed Open's reason comes from the port that tried.
  route.answered = chosen;
  const int opened = chosen->Open(port);
  // Only a successful Open records the port; every later call reaches it through OpenRoute.
  if (opened == 0) route.open = chosen;
  return opened;
}

int ComPortRouter::Close(int port) {
  if (!IsComPort(port)) return 0;
  Route& route = routes_[port - kFirstComPort];
  // Close returns 0 for every port, open or not, and forgets route.open whatever the inner Close
  // reports.
  if (route.open != nullptr) (void)route.open->Close(port);  // closing always succeeds
  route.open = nullptr;
  return 0;
}

int ComPortRouter::ConfigureLine(int port, int baudCode, int lineMode) {
  SerialPort* open = OpenRoute(port);
  return open != nullptr ? open->ConfigureLine(port, baudCode, lineMode) : kPortErrArg;
}

int ComPortRouter::SetTimeouts(int port, int totalMs, int intervalMs) {
  SerialPort* open = OpenRoute(port);
  return open != nullptr ? open->SetTimeouts(port, totalMs, intervalMs) : kPortErrArg;
}

int ComPortRouter::Write(int port, std::span<const std::uint8_t> bytes) {
  SerialPort* open = OpenRoute(port);
  return open != nullptr ? open->Write(port, bytes) : kPortErrArg;
}

int ComPortRouter::Read(int port, std::span<std::uint8_t> buffer) {
  SerialPort* open = OpenRoute(port);
  return open != nullptr ? open->Read(port, buffer) : kPortErrArg;
}

int ComPortRouter::LineStatus(int port) {
  SerialPort* open = OpenRoute(port);
  return open != nullptr ? open->LineStatus(port) : kPortErrArg;
}

int ComPortRouter::Clear(int port) {
  SerialPort* open = OpenRoute(port);
  return open != nullptr ? open->Clear(port) : kPortErrArg;
}

int ComPortRouter::LineRate(int port) const {
  if (!IsComPort(port)) return 0;
  const SerialPort* open = routes_[port - kFirstComPort].open;
  // 0 for a port that is not open, the same as an unknown rate.
  return open != nullptr ? open->LineRate(port) : 0;
}

std::string ComPortRouter::LastErrorMessage(int port) const {
  // Any non-COM port number shows the last argument error, which one string holds for all ports.
  if (!IsComPort(port)) return argumentError_;
  const Route& route = routes_[port - kFirstComPort];
  return route.answered != nullptr ? route.answered->LastErrorMessage(port) : route.lastError;
}
