// One sequence of send steps for Panel Writer, Panel Scheduler and signctl.
#include "protocol/command_stream.h"

#include "protocol/code_page.h"

std::string WithReason(std::string_view text, std::string_view reason) {
  std::string message(text);
  if (!reason.empty()) message.append("\n").append(reason);
  return message;
}

Result<CommandFile> PrepareCommandFile(const VXM48_SIGN& model, const EncodeTarget& target, int language,
                                       const std::optional<std::filesystem::path>& folder) {
  const auto located = folder ? Result<std::filesystem::path>(*folder) : CommandFolder();
  if (!located) return Failure{located.Reason()};
  auto file = CommandFile::Create(*located);
  if (!file) return Failure{file.Reason()};
  if (Status written = file->Replace(EncodeForSend(model, target)); !written) return Failure{written.Reason()};
  if (Status converted = ConvertCodePage(*file, language); !converted) return Failure{converted.Reason()};
  return file;
}

namespace {

// Opens and configures the port for a stream; false after reporting why not.
bool OpenLine(SerialPort& port, const StreamLine& line, RunResult& result, RunObserver& observer) {
  // Reopened, so that nothing an earlier user left (settings, a half-read answer) carries over.
  (void)port.Close(line.port);  // closing always succeeds
  if (port.Open(line.port) != 0) {
    result.outcome = RunOutcome::OpenFailed;
    result.reason = port.LastErrorMessage(line.port);
    observer.ShowMessage(WithReason(kMessageOpenComFailed, result.reason));
    (void)port.Close(line.port);
    return false;
  }
  if (port.ConfigureLine(line.port, line.baudCode, kLineMode8N1) != 0) {
    result.reason = port.LastErrorMessage(line.port);
    ReportPortFailure(result, observer);
    (void)port.Close(line.port);
    return false;
  }
  return true;
}

}  // namespace

RunResult StreamCommandFile(SerialPort& port, const CommandFile& file, const StreamLine& line, RunVariant variant,
                            RunObserver& observer, RunTiming timing) {
  RunResult result;
  if (!line.held && !OpenLine(port, line, result, observer)) return result;
  const auto closeUnlessHeld = [&] {
    if (!line.held) (void)port.Close(line.port);
  };
  const auto bytes = file.ReadBack();
  if (!bytes) {
    result.outcome = RunOutcome::ReadBackFailed;
    result.reason = bytes.Reason();
    observer.ShowMessage(WithReason(kMessageReadBackFailed, result.reason));
    closeUnlessHeld();
    return result;
  }
  // A held port may still hold a modem's replies or a late answer to the last
  // send; none of them may pass for this stream's answers.
  if (port.Clear(line.port) != 0) {
    result.reason = port.LastErrorMessage(line.port);
    ReportPortFailure(result, observer);
    closeUnlessHeld();
    return result;
  }
  observer.Progress(0, bytes->size());
  timing.lineRate = BaudRateOfCode(line.baudCode);
  result = TransmissionRun(port, line.port, variant, observer, timing).Stream(*bytes);
  closeUnlessHeld();
  return result;
}
