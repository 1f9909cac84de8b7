// One sequence of send steps for Panel Writer, Panel Scheduler and signctl.
#include "protocol/command_stream.h"

#include "protocol/code_page.h"
#include "protocol/quiet_window.h"

std::string WithReason(std::string_view text, std::string_view reason) {
  std::string message(text);
  // An empty reason leaves the text alone, with no trailing line break.
  if (!reason.empty()) message.append("\n").append(reason);
  return message;
}

std::vector<std::uint8_t> CommandFileBytes(const VXM48_SIGN& model, const EncodeTarget& target, int language) {
  std::vector<std::uint8_t> bytes = EncodeForSend(model, target);
  // Encoding comes first; the code page conversion then runs over the encoded bytes for language.
  ConvertCodePage(bytes, language);
  return bytes;
}

Result<CommandFile> WriteCommandFile(std::span<const std::uint8_t> bytes,
                                     const std::optional<std::filesystem::path>& folder) {
  // A folder the caller names is used as given, without the ownership and mode checks
  // CommandFolder applies to its own.
  const auto located = folder ? Result<std::filesystem::path>(*folder) : CommandFolder();
  if (!located) return Failure{located.Reason()};
  auto file = CommandFile::Create(*located);
  if (!file) return Failure{file.Reason()};
  // On a failed write the new file goes with its Result, and its destructor unlinks it.
  if (Status written = file->Replace(bytes); !written) return Failure{written.Reason()};
  return file;
}

Result<CommandFile> PrepareCommandFile(const VXM48_SIGN& model, const EncodeTarget& target, int language,
                                       const std::optional<std::filesystem::path>& folder) {
  return WriteCommandFile(CommandFileBytes(model, target, language), folder);
}

RunOutcome OpenLine(SerialPort& port, const StreamLine& line, std::string& reason) {
  (void)port.Close(line.port);  // closing always succeeds
  RunOutcome outcome = RunOutcome::Completed;
  if (port.Open(line.port) != 0) {
    outcome = RunOutcome::OpenFailed;
  } else if (port.ConfigureLine(line.port, line.baudCode, kLineMode8N1) != 0) {
    outcome = RunOutcome::PortFailed;
  }
  // The reason is read before the second Close, so it comes from the failed Open or ConfigureLine;
  // after any failure the port is left closed.
  if (outcome != RunOutcome::Completed) {
    reason = port.LastErrorMessage(line.port);
    (void)port.Close(line.port);
  }
  return outcome;
}

namespace {

// Opens and configures the port for a stream; false after reporting why not.
bool OpenLineReporting(SerialPort& port, const StreamLine& line, RunOutcome& outcome, std::string& reason,
                       RunObserver& observer) {
  outcome = OpenLine(port, line, reason);
  // Each failure is reported its own way: an open failure as a message with its reason, a
  // configure failure through ReportPortFailure.
  if (outcome == RunOutcome::OpenFailed) observer.ShowMessage(WithReason(kMessageOpenComFailed, reason));
  if (outcome == RunOutcome::PortFailed) {
    RunResult failed;
    failed.reason = reason;
    ReportPortFailure(failed, observer);
  }
  return outcome == RunOutcome::Completed;
}

// Drops what the port received before and what it brings in a quiet window; false after
// reporting a port that cannot.
bool SettleLine(SerialPort& port, int portNumber, std::string& reason, RunObserver& observer) {
  // A negative count from DiscardUntilQuiet means the port failed; its reason goes both into the
  // caller's reason and into the report.
  if (DiscardUntilQuiet(port, portNumber, observer) >= 0) return true;
  RunResult failed;
  failed.reason = reason = port.LastErrorMessage(portNumber);
  ReportPortFailure(failed, observer);
  return false;
}

}  // namespace

CommandResult SendCommandForAnswer(SerialPort& port, std::span<const std::uint8_t> command, const StreamLine& line,
                                   RunObserver& observer, RunTiming timing) {
  CommandResult result;
  // When opening fails, OpenLine has already closed the port, so returning here skips the final
  // Close.
  if (!OpenLineReporting(port, line, result.outcome, result.reason, observer)) return result;
  if (!SettleLine(port, line.port, result.reason, observer)) {
    result.outcome = RunOutcome::PortFailed;
  } else {
    // The line rate comes from the chosen baud code, and this run is always the Scheduler variant,
    // whichever program sends.
    timing.lineRate = BaudRateOfCode(line.baudCode);
    TransmissionRun run(port, line.port, RunVariant::Scheduler, observer, timing);
    result.answer = run.SendCommand(command);
    // Only PortError turns the outcome into a failure; 'O', 'N', silence or noise leave it
    // Completed, with the answer for the caller to judge.
    if (result.answer == SignAnswer::PortError) {
      result.outcome = RunOutcome::PortFailed;
      result.reason = run.Result().reason;
    }
  }
  (void)port.Close(line.port);  // closing always succeeds
  return result;
}

RunResult StreamCommandFile(SerialPort& port, const CommandFile& file, const StreamLine& line, RunVariant variant,
                            RunObserver& observer, RunTiming timing) {
  RunResult result;
  // A held port is neither opened here nor closed by closeUnlessHeld, on any path.
  if (!line.held && !OpenLineReporting(port, line, result.outcome, result.reason, observer)) return result;
  const auto closeUnlessHeld = [&] {
    if (!line.held) (void)port.Close(line.port);
  };
  const auto bytes = file.ReadBack();
  if (!bytes) {
    result.outcome = RunOutcome::ReadBackFailed;
    result.reason = bytes.Reason();
    observer.ShowMessage(WithReason(kMessageReadBackFailed, result.reason));
    // The file is read back after the port is open, so a read failure must still close a port
    // opened here.
    closeUnlessHeld();
    return result;
  }
  // A held port may still hold a modem's replies, a port just opened a late
  // answer to the last send or a server's greeting; none of them may pass for
  // this stream's answers.
  if (!SettleLine(port, line.port, result.reason, observer)) {
    result.outcome = RunOutcome::PortFailed;
    closeUnlessHeld();
    return result;
  }
  observer.Progress(0, bytes->size());
  timing.lineRate = BaudRateOfCode(line.baudCode);
  // The whole result comes from the run, replacing any outcome and reason set above.
  result = TransmissionRun(port, line.port, variant, observer, timing).Stream(*bytes);
  closeUnlessHeld();
  return result;
}
