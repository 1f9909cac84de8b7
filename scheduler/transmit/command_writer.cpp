// Writing single commands to a freshly opened port and reading their answers off the line.
#include "scheduler/transmit/command_writer.h"

#include <string>

#include "protocol/answer_wait.h"
#include "protocol/command_stream.h"
#include "protocol/quiet_window.h"

namespace {

// This serves as both the read and the write timeout set on the port after the quiet window.
constexpr int kSliceMs = 100;

// A negative count is a port error reported in the port's own words. A short write is reported as
// the port taking no data.
Status WritePiece(SerialPort& port, int portNumber, const std::string& piece) {
  const int written = port.Write(portNumber, {reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
  if (written < 0) return Failure{port.LastErrorMessage(portNumber)};
  if (written != static_cast<int>(piece.size())) return Failure{"COM" + std::to_string(portNumber) + " took no data"};
  return {};
}

// Writes the command and waits out its answer; a port that fails in the wait fails the next write.
Status SendCommand(SerialPort& port, int portNumber, const CommandPieces& command, RunObserver& observer) {
  // The time is taken before the first piece and passed with the end time and byte count, so the
  // answer wait can judge when the command can have reached the sign.
  const auto firstByte = port.Now();
  std::size_t bytes = 0;
  for (const std::string& piece : command) {
    if (Status written = WritePiece(port, portNumber, piece); !written) return written;
    bytes += piece.size();
  }
  (void)AwaitAnswer(port, portNumber, {firstByte, port.Now(), bytes},
                    {kCommandAnswerWaitMs, BaudRateOfCode(kBaud9600), false}, observer);
  return {};
}

// Every callback does nothing; it serves the overload that takes no observer.
class NoMonitor final : public RunObserver {
 public:
  void MonitorLine(std::string_view) override {}
  void Progress(std::size_t, std::size_t) override {}
  void ShowMessage(std::string_view) override {}
  void Pump() override {}
};

}  // namespace

// Any outcome other than OpenFailed is reported as a port failure.
std::string WriteResult::Message() const {
  if (outcome == RunOutcome::OpenFailed) return WithReason(kMessagePortCannotOpen, reason);
  return "Sending stopped: the serial port failed (" + reason + ").";
}

WriteResult WriteCommands(SerialPort& port, int portNumber, std::span<const CommandPieces> commands,
                          RunObserver& observer) {
  WriteResult result;
  // On failure OpenLine fills reason, and the result is returned as it stands.
  result.outcome = OpenLine(port, {portNumber, kBaud9600}, result.reason);
  if (result.outcome != RunOutcome::Completed) return result;
  Status sent;
  // A failure here is stored in sent, so no command is written, but the port is still closed
  // below.
  if (DiscardUntilQuiet(port, portNumber, observer) < 0 || port.SetTimeouts(portNumber, kSliceMs, kSliceMs) < 0) {
    sent = Failure{port.LastErrorMessage(portNumber)};
  }
  for (const CommandPieces& command : commands) {
    // Once a command fails, sent stays false and later commands are skipped: with three commands
    // and the second failing, the third is never written.
    if (sent) sent = SendCommand(port, portNumber, command, observer);
  }
  (void)port.Close(portNumber);  // closing always succeeds
  // The outcome is set after closing and carries the reason of the first failure.
  if (!sent) {
    result.outcome = RunOutcome::PortFailed;
    result.reason = sent.Reason();
  }
  return result;
}

WriteResult WriteCommands(SerialPort& port, int portNumber, std::span<const CommandPieces> commands) {
  NoMonitor quiet;
  return WriteCommands(port, portNumber, commands, quiet);
}
