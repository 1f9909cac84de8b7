// Writing single commands to a freshly opened port.
#include "scheduler/transmit/command_writer.h"

#include <string>

#include "protocol/command_stream.h"

namespace {

Status WritePiece(SerialPort& port, int portNumber, const std::string& piece) {
  const int written = port.Write(portNumber, {reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
  if (written < 0) return Failure{port.LastErrorMessage(portNumber)};
  if (written != static_cast<int>(piece.size())) return Failure{"COM" + std::to_string(portNumber) + " took no data"};
  return {};
}

}  // namespace

std::string WriteResult::Message() const {
  if (outcome == RunOutcome::OpenFailed) return WithReason(kMessagePortCannotOpen, reason);
  return "Sending stopped: the serial port failed (" + reason + ").";
}

WriteResult WriteCommands(SerialPort& port, int portNumber, std::span<const CommandPieces> commands) {
  WriteResult result;
  result.outcome = OpenLine(port, {portNumber, kBaud9600}, result.reason);
  if (result.outcome != RunOutcome::Completed) return result;
  Status written;
  for (const CommandPieces& command : commands) {
    for (const std::string& piece : command) {
      if (written) written = WritePiece(port, portNumber, piece);
    }
  }
  (void)port.Close(portNumber);  // closing always succeeds
  if (!written) {
    result.outcome = RunOutcome::PortFailed;
    result.reason = written.Reason();
  }
  return result;
}
