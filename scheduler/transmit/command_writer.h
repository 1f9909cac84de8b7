// Commands written on their own: the clock, a new address, clearing. Their answers are read off
// the line but not judged.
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

// Opens the port afresh at 9600 bit/s 8N1, discards what it brings in a quiet window, writes each
// command as its five pieces and waits for its answer (kCommandAnswerWaitMs at most once it can
// have reached the sign), so that no answer is left for the next send to take; then closes it.
// The observer gets the monitor line of discarded bytes and its chances to repaint.
WriteResult WriteCommands(SerialPort& port, int portNumber, std::span<const CommandPieces> commands,
                          RunObserver& observer);
// The same without a monitor.
WriteResult WriteCommands(SerialPort& port, int portNumber, std::span<const CommandPieces> commands);
