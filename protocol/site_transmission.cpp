// Panel Scheduler's variant of the run: its own open test, a clear before the stream.
#include "protocol/site_transmission.h"

#include "protocol/command_file.h"
#include "protocol/writer_transmission.h"

RunResult SendSiteCommandFile(SerialPort& port, int portNumber, const std::filesystem::path& commandFile,
                              RunObserver& observer, const RunTiming& timing) {
  RunResult result;
  port.Close(portNumber);
  if (port.Open(portNumber) < 0) {
    observer.ShowMessage(kMessageOpenComFailed);
    port.Close(portNumber);
    result.outcome = RunOutcome::OpenFailed;
    result.reason = port.LastErrorMessage(portNumber);
    return result;
  }
  port.ConfigureLine(portNumber, kBaud9600, kLineMode8N1);
  const auto bytes = ReadCommandFile(commandFile);
  if (!bytes) {
    observer.ShowMessage(kMessageReadBackFailed);
    port.Close(portNumber);
    result.outcome = RunOutcome::ReadBackFailed;
    result.reason = bytes.Reason();
    return result;
  }
  // No answer left over from an earlier command may pass for this stream's.
  port.Clear(portNumber);
  observer.Progress(0, bytes->size());
  result = TransmissionRun(port, portNumber, RunVariant::Scheduler, observer, timing).Stream(*bytes);
  port.Close(portNumber);
  return result;
}
