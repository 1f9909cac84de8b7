// Streaming a command file with checkpoints, resends and bounded waits.
#include "protocol/transmission_run.h"

#include <algorithm>

#include "protocol/command_file.h"

namespace {

// How many empty slices make up one timeout (at least one).
int SlicesOf(int timeoutMs, int sliceMs) { return std::max(1, (timeoutMs + sliceMs - 1) / std::max(1, sliceMs)); }

}  // namespace

std::string UnansweredLine(const RunResult& result) {
  return "Warning : " + std::to_string(result.unanswered) + " of " + std::to_string(result.checkpoints) +
         " checkpoints got no answer from the sign.";
}

TransmissionRun::TransmissionRun(SerialPort& port, int portNumber, RunVariant variant, RunObserver& observer,
                                 RunTiming timing)
    : port_(port), portNumber_(portNumber), variant_(variant), observer_(observer), timing_(timing) {}

void ReportPortFailure(RunResult& result, RunObserver& observer) {
  result.outcome = RunOutcome::PortFailed;
  observer.MonitorLine("FeedBack: Port error, sending stopped.");
  observer.ShowMessage("Sending stopped: the serial port failed (" + result.reason + ").");
}

RunResult TransmissionRun::Stream(std::span<const std::uint8_t> commandFile) {
  result_ = {};
  result_.fileBytes = commandFile.size();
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
    const auto firstByte = port_.Now();
    while (position < blockEnd) {
      const std::size_t chunk = std::min(std::max<std::size_t>(1, timing_.writeChunk), blockEnd - position);
      if (!WriteAll(commandFile.subspan(position, chunk))) return result_;
      position += chunk;
      observer_.Progress(position - 1, size);
    }
    if (position == size) {
      // The closing command gets an answer too; read it off the line, whatever it says, so that the
      // next send cannot take it for its own.
      if (blockEnd > restart) (void)Await(firstByte, blockEnd - restart, kCommandAnswerWaitMs);
      break;
    }

    const HeardAnswer heard = Await(firstByte, blockEnd - restart, timing_.answerTimeoutMs);
    switch (heard.answer) {
      case SignAnswer::PortError:
        ReportPortFailure();
        return result_;
      case SignAnswer::Noise:
        if (variant_ == RunVariant::Scheduler) observer_.MonitorLine(kMonitorAnswerNoise);
        ReportNoise(heard);
        return result_;
      case SignAnswer::Silence:
        ++result_.checkpoints;
        ++result_.unanswered;
        if (variant_ == RunVariant::Scheduler) observer_.MonitorLine(kMonitorNoAnswer);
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
    if (position < size && observer_.StopRequested()) {
      result_.outcome = RunOutcome::Stopped;
      return result_;
    }
  }
  if (result_.unanswered > 0) observer_.MonitorLine(UnansweredLine(result_));
  return result_;
}

SignAnswer TransmissionRun::SendCommand(std::span<const std::uint8_t> command) {
  result_ = {};
  result_.fileBytes = command.size();
  if (port_.SetTimeouts(portNumber_, timing_.sliceMs, timing_.sliceMs) < 0) {
    ReportPortFailure();
    return SignAnswer::PortError;
  }
  const auto firstByte = port_.Now();
  if (!WriteAll(command)) return SignAnswer::PortError;
  const SignAnswer answer = Await(firstByte, command.size(), timing_.answerTimeoutMs).answer;
  if (answer == SignAnswer::PortError) ReportPortFailure();
  return answer;
}

bool TransmissionRun::WriteAll(std::span<const std::uint8_t> bytes) {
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

HeardAnswer TransmissionRun::Await(SteadyClock::time_point firstByte, std::size_t bytes, int timeoutMs) {
  const AnswerLimits limits{timeoutMs, timing_.lineRate, variant_ == RunVariant::Writer};
  const HeardAnswer heard = AwaitAnswer(port_, portNumber_, {firstByte, port_.Now(), bytes}, limits, observer_);
  if (heard.dropped > 0) observer_.MonitorLine(DroppedLine(heard.dropped));
  return heard;
}

void TransmissionRun::ReportPortFailure() {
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

void TransmissionRun::ReportNoise(const HeardAnswer& heard) {
  result_.outcome = RunOutcome::LineNoise;
  result_.reason = "noise on the line: " + std::to_string(heard.strays) +
                   " bytes that were no answer came before the " + "sign's answer at checkpoint " +
                   std::to_string(result_.checkpoints + 1);
  observer_.MonitorLine(kMonitorNoise);
  observer_.ShowMessage("Sending stopped: " + result_.reason + ". The block was not taken as accepted.");
}
