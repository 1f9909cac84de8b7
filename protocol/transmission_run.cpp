// Streaming a command file with checkpoints, resends and bounded waits.
#include "protocol/transmission_run.h"

#include <algorithm>

#include "protocol/command_file.h"

namespace {

// The only bytes AwaitAnswer takes as an answer: 'O' accepts a block, 'N' rejects it.
constexpr std::uint8_t kAccept = 'O';
constexpr std::uint8_t kReject = 'N';
// Other bytes are read past at a checkpoint; a line that never stops
// sending them must not hold the run forever.
constexpr int kMaxIgnoredBytes = 4096;

// How many empty slices make up one timeout (at least one).
int SlicesOf(int timeoutMs, int sliceMs) { return std::max(1, (timeoutMs + sliceMs - 1) / std::max(1, sliceMs)); }

}  // namespace

// Example: 2 of 7 checkpoints unanswered gives "Warning : 2 of 7 checkpoints got no answer from
// the sign."
std::string UnansweredLine(const RunResult& result) {
  return "Warning : " + std::to_string(result.unanswered) + " of " + std::to_string(result.checkpoints) +
         " checkpoints got no answer from the sign.";
}

TransmissionRun::TransmissionRun(SerialPort& port, int portNumber, RunVariant variant, RunObserver& observer,
                                 RunTiming timing)
    : port_(port), portNumber_(portNumber), variant_(variant), observer_(observer), timing_(timing) {}

// Sets the outcome and tells both the monitor and the user; result.reason must already be filled
// in.
void ReportPortFailure(RunResult& result, RunObserver& observer) {
  result.outcome = RunOutcome::PortFailed;
  observer.MonitorLine("FeedBack: Port error, sending stopped.");
  observer.ShowMessage("Sending stopped: the serial port failed (" + result.reason + ").");
}

// The file is cut at each checkpoint byte; the bytes before it are written, the checkpoint byte
// itself is never sent, and the run waits for an answer. restart marks the first byte after the
// last accepted or unanswered checkpoint, so a rejection resends the whole block from there.
RunResult TransmissionRun::Stream(std::span<const std::uint8_t> commandFile) {
  result_ = {};
  result_.fileBytes = commandFile.size();
  // Total and interval timeouts of one slice let the wait loops below count silence in slices.
  if (port_.SetTimeouts(portNumber_, timing_.sliceMs, timing_.sliceMs) < 0) {
    ReportPortFailure();
    return result_;
  }
  const std::size_t size = commandFile.size();
  std::size_t restart = 0;
  std::size_t position = 0;
  int rejectedInARow = 0;
  while (position < size) {
    const auto checkpoint =
        std::find(commandFile.begin() + static_cast<std::ptrdiff_t>(position), commandFile.end(), kCheckpointByte) -
        commandFile.begin();
    const auto blockEnd = static_cast<std::size_t>(checkpoint);
    while (position < blockEnd) {
      // A writeChunk of 0 is taken as 1, and a chunk never runs past the checkpoint.
      const std::size_t chunk = std::min(std::max<std::size_t>(1, timing_.writeChunk), blockEnd - position);
      if (!WriteAll(commandFile.subspan(position, chunk))) return result_;
      position += chunk;
      observer_.Progress(position - 1, size);
    }
    // The file ended without a final checkpoint, so its last block gets no answer wait.
    if (position == size) break;

    // The wait is sized from the whole block since restart, so the time to send all of it adds to
    // the answer timeout.
    switch (AwaitAnswer(blockEnd - restart)) {
      case SignAnswer::PortError:
        ReportPortFailure();
        return result_;
      case SignAnswer::Silence:
        ++result_.checkpoints;
        ++result_.unanswered;
        if (variant_ == RunVariant::Scheduler) observer_.MonitorLine(kMonitorNoAnswer);
        // Silence counts as passed: the run moves past the checkpoint instead of resending.
        restart = position = blockEnd + 1;
        rejectedInARow = 0;
        break;
      case SignAnswer::Accepted:
        ++result_.checkpoints;
        ++result_.accepted;
        if (variant_ == RunVariant::Scheduler) observer_.MonitorLine(kMonitorAnswerOk);
        restart = position = blockEnd + 1;
        rejectedInARow = 0;
        break;
      case SignAnswer::Rejected:
        if (variant_ == RunVariant::Scheduler) observer_.MonitorLine(kMonitorAnswerError);
        // Example: with maxResends 3, rejections 1 to 3 are resent and a fourth in a row stops the
        // run, reported as 4 times.
        if (rejectedInARow == timing_.maxResends) {
          ReportResendLimit();
          return result_;
        }
        observer_.MonitorLine(variant_ == RunVariant::Scheduler ? kMonitorSendAgain : kMonitorResend);
        ++rejectedInARow;
        ++result_.resends;
        position = restart;
        break;
    }
    // A stop request is checked only after an answer wait and only while bytes remain.
    if (position < size && observer_.StopRequested()) {
      result_.outcome = RunOutcome::Stopped;
      return result_;
    }
  }
  if (result_.unanswered > 0) observer_.MonitorLine(UnansweredLine(result_));
  return result_;
}

// Sends one command in full and waits for a single answer sized from its length; result_ is reset
// so its counters describe only this command.
SignAnswer TransmissionRun::SendCommand(std::span<const std::uint8_t> command) {
  result_ = {};
  result_.fileBytes = command.size();
  if (port_.SetTimeouts(portNumber_, timing_.sliceMs, timing_.sliceMs) < 0) {
    ReportPortFailure();
    return SignAnswer::PortError;
  }
  if (!WriteAll(command)) return SignAnswer::PortError;
  const SignAnswer answer = AwaitAnswer(command.size());
  if (answer == SignAnswer::PortError) ReportPortFailure();
  return answer;
}

bool TransmissionRun::WriteAll(std::span<const std::uint8_t> bytes) {
  // The stall limit is the answer timeout in slices; any accepted byte resets it, so the run fails
  // only when the port takes nothing at all for that long.
  const int stallLimit = SlicesOf(timing_.answerTimeoutMs, timing_.sliceMs);
  int stalled = 0;
  while (!bytes.empty()) {
    const int put = port_.Write(portNumber_, bytes);
    observer_.Pump();
    if (put < 0) {
      ReportPortFailure();
      return false;
    }
    if (put == 0 && ++stalled >= stallLimit) {
      result_.reason = "the port took no data for " + std::to_string(timing_.answerTimeoutMs) + " ms";
      ReportPortFailure();
      return false;
    }
    if (put > 0) stalled = 0;
    bytes = bytes.subspan(std::min(bytes.size(), static_cast<std::size_t>(put)));
  }
  return true;
}

SignAnswer TransmissionRun::AwaitAnswer(std::size_t bytesInBlock) {
  // 10 bits per byte on an 8N1 line: 960 bytes at 9600 bit/s add 1000 ms; with an answer timeout
  // of 2000 ms and 50 ms slices that gives 60 silent reads.
  const long long lineMs =
      timing_.lineRate > 0 ? 10'000LL * static_cast<long long>(bytesInBlock) / timing_.lineRate : 0;
  const int silenceLimit =
      SlicesOf(static_cast<int>(std::min<long long>(timing_.answerTimeoutMs + lineMs, 1 << 30)), timing_.sliceMs);
  const int sliceMs = std::max(1, timing_.sliceMs);
  int silent = 0;
  int ignored = 0;
  bool toldWaiting = false;
  for (;;) {
    std::uint8_t byte = 0;
    const int got = port_.Read(portNumber_, {&byte, 1});
    observer_.Pump();
    if (got < 0) return SignAnswer::PortError;
    if (got == 0) {
      // Only empty reads in a row count, since each stray byte resets silent below.
      if (++silent >= silenceLimit) return SignAnswer::Silence;
      const long long silentMs = static_cast<long long>(silent) * sliceMs;
      observer_.Waiting(static_cast<int>(std::min<long long>(silentMs, 1 << 30)),
                        static_cast<int>(std::min<long long>(static_cast<long long>(silenceLimit) * sliceMs, 1 << 30)));
      // Panel Writer says once per wait that the sign is slow to answer.
      if (variant_ == RunVariant::Writer && !toldWaiting && silentMs >= kWaitingLineMs) {
        observer_.MonitorLine(kMonitorWaiting);
        toldWaiting = true;
      }
      continue;
    }
    if (byte == kAccept) return SignAnswer::Accepted;
    if (byte == kReject) return SignAnswer::Rejected;
    // Any other byte is read past, and the wait for an answer starts again.
    silent = 0;
    // More than kMaxIgnoredBytes stray bytes in one wait end it as Silence, so the run moves on.
    if (++ignored > kMaxIgnoredBytes) return SignAnswer::Silence;
  }
}

void TransmissionRun::ReportPortFailure() {
  // A reason set earlier, such as WriteAll's stall message, is kept instead of the port's own
  // message.
  if (result_.reason.empty()) result_.reason = port_.LastErrorMessage(portNumber_);
  ::ReportPortFailure(result_, observer_);
}

void TransmissionRun::ReportResendLimit() {
  result_.outcome = RunOutcome::ResendLimit;
  const std::string times = std::to_string(timing_.maxResends + 1);
  observer_.MonitorLine("FeedBack: The sign rejected one block " + times + " times, sending stopped.");
  observer_.ShowMessage("Sending stopped: the sign rejected the same block " + times +
                        " times in a row. Check the Sign ID and the line.");
}
