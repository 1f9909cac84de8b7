// Panel Writer's Send steps around the transmission run.
#include "protocol/writer_transmission.h"

#include "protocol/command_file.h"
#include "protocol/writer_send.h"

namespace {

Status PrepareCommandFile(const VXM48_SIGN& model, const WriterSend& request, std::filesystem::path& path) {
  if (request.commandFile) {
    path = *request.commandFile;
  } else {
    const auto located = CommandFilePath();
    if (!located) return Failure{located.Reason()};
    path = *located;
  }
  return PrepareWriterCommandFile(model, request.signIdIndex, request.language, path);
}

}  // namespace

RunResult SendFromWriter(SerialPort& port, const VXM48_SIGN& model, const WriterSend& request, RunObserver& observer,
                         const RunTiming& timing) {
  RunResult result;
  observer.MonitorLine(kMonitorSendData);

  std::filesystem::path path;
  if (!PrepareCommandFile(model, request, path)) {
    observer.ShowMessage(kMessageTempFileFailed);
    result.outcome = RunOutcome::CommandFileFailed;
    return result;
  }
  if (!request.connected) {
    if (port.Open(request.port) != 0) {
      observer.ShowMessage(kMessageOpenComFailed);
      result.outcome = RunOutcome::OpenFailed;
      result.reason = port.LastErrorMessage(request.port);
      return result;
    }
    port.ConfigureLine(request.port, request.baudCode, kLineMode8N1);
  }
  const auto bytes = ReadCommandFile(path);
  if (!bytes) {
    observer.ShowMessage(kMessageReadBackFailed);
    if (!request.connected) port.Close(request.port);
    result.outcome = RunOutcome::ReadBackFailed;
    result.reason = bytes.Reason();
    return result;
  }
  // A port held open by Open && Dial may still hold the modem's replies or a
  // late answer to the last send; none of them may pass for this run's answers.
  port.Clear(request.port);
  observer.Progress(0, bytes->size());
  result = TransmissionRun(port, request.port, RunVariant::Writer, observer, timing).Stream(*bytes);

  if (!request.connected) port.Close(request.port);
  observer.Progress(0, bytes->size());
  if (result.outcome == RunOutcome::Completed) observer.MonitorLine(kMonitorSendOver);
  observer.MonitorLine(kMonitorRule);
  return result;
}
