// Commands written on their own without waiting for an answer: the clock, a new address, clearing.
#pragma once

#include <span>
#include <string>

#include "protocol/serial_port.h"
#include "protocol/transmission_run.h"
#include "scheduler/transmit/sign_commands.h"

inline constexpr std::string_view kMessagePortCannotOpen = "Serial port can't open!";

struct WriteResult {
  RunOutcome outcome = RunOutcome::Completed;  // Completed, OpenFailed or PortFailed
  std::string reason;                          // names the port or device
  // "Serial port can't open!" or the port failure, each with its reason on the next line.
  std::string Message() const;
};

// Opens the port afresh at 9600 bit/s 8N1, writes each command as its five pieces and closes it.
// Nothing is read.
WriteResult WriteCommands(SerialPort& port, int portNumber, std::span<const CommandPieces> commands);
