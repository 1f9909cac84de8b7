// Panel Writer's Send steps around the shared stream.
#include "protocol/writer_transmission.h"

// Returns early on the first of these failures: a model the sign cannot take, or a command file
// that cannot be made. Either way a message box explains it and the port is never used.
RunResult SendFromWriter(SerialPort& port, const VXM48_SIGN& model, const WriterSend& request, RunObserver& observer,
                         const RunTiming& timing) {
  observer.MonitorLine(kMonitorSendData);
  if (Status sendable = CheckSendable(model); !sendable) {
    observer.ShowMessage(sendable.Reason());
    RunResult result;
    result.outcome = RunOutcome::CommandFileFailed;
    result.reason = sendable.Reason();
    return result;
  }
  const auto file =
      PrepareCommandFile(model, WriterTarget(request.signIdIndex), request.language, request.commandFolder);
  if (!file) {
    observer.ShowMessage(WithReason(kMessageTempFileFailed, file.Reason()));
    RunResult result;
    result.outcome = RunOutcome::CommandFileFailed;
    result.reason = file.Reason();
    return result;
  }
  for (const std::string& picture : ClippedPictures(model)) observer.MonitorLine("Note    : picture " + picture);
  const RunResult result = StreamCommandFile(port, *file, {request.port, request.baudCode, request.connected},
                                             RunVariant::Writer, observer, timing);
  // Open and read-back failures return at once, with no progress reset and no closing rule line.
  if (result.outcome == RunOutcome::OpenFailed || result.outcome == RunOutcome::ReadBackFailed) return result;
  // Every other outcome sets the progress to 0 of the file's length. Only Completed adds Send
  // Over, and each of them ends with the rule line.
  observer.Progress(0, result.fileBytes);
  if (result.outcome == RunOutcome::Completed) observer.MonitorLine(kMonitorSendOver);
  observer.MonitorLine(kMonitorRule);
  return result;
}
