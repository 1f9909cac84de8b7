// The transmission run: streams a command file and waits for the sign's answer at each checkpoint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/answer_wait.h"
#include "protocol/run_observer.h"
#include "protocol/serial_port.h"

// Panel Writer streams silently; Panel Scheduler reports every answer in the monitor.
enum class RunVariant { Writer, Scheduler };

struct RunTiming {
  // How long the sign may take to answer once a block can have reached it; after that the
  // checkpoint has no answer, however many stray bytes keep coming.
  int answerTimeoutMs = 5000;
  int sliceMs = 100;             // no port call waits longer than this between two Pump()s
  std::size_t writeChunk = 256;  // bytes handed to one write call
  int maxResends = 10;           // 'N' answers in a row to one block before the run gives up
  // Speed chosen for the line in bit/s (0: the port's own). A block can have reached the sign
  // once bytes × 10 / lineRate seconds have passed since its first byte was written, since ptys,
  // USB adapters and device servers hold queued bytes unseen.
  int lineRate = 0;
};

// How long the answer to the closing command (and to any other command without a checkpoint) is
// waited for, so that it is not left on the line for the next send to take as its answer.
inline constexpr int kCommandAnswerWaitMs = 500;

enum class RunOutcome {
  Completed,          // every byte was sent; see unanswered for checkpoints that met silence
  ResendLimit,        // the sign rejected one block maxResends + 1 times in a row
  PortFailed,         // the port failed, or took no byte for the answer timeout
  LineNoise,          // an answer came among more stray bytes than a sign sends: noise on the line
  CommandFileFailed,  // the command file could not be made: a file error, or a message the sign cannot take
  OpenFailed,         // the port could not be opened
  ReadBackFailed,     // the command file could not be read back
  Stopped,            // the observer asked to stop: the run ended after a block's answer
};

struct RunResult {
  RunOutcome outcome = RunOutcome::Completed;
  int checkpoints = 0;        // checkpoints passed: accepted + unanswered
  int accepted = 0;           // answered 'O'
  int unanswered = 0;         // nothing arrived within the answer timeout
  int resends = 0;            // blocks sent again after an 'N'
  std::size_t fileBytes = 0;  // length of the command file streamed
  std::string reason;         // for failures: what went wrong, naming the port or file

  bool AllAccepted() const { return outcome == RunOutcome::Completed && unanswered == 0; }
};

// Monitor lines and message texts of the run that callers and tests refer to.
inline constexpr std::string_view kMonitorNoAnswer = " Receive back.........NONE";
inline constexpr std::string_view kMonitorAnswerOk = " Receive return.......OK";
inline constexpr std::string_view kMonitorAnswerError = " Receive return.......ERROR!!!";
inline constexpr std::string_view kMonitorSendAgain = " Send again..................";
inline constexpr std::string_view kMonitorAnswerNoise = " Receive return.......noise on the line";
// Panel Writer's line for a block sent again.
inline constexpr std::string_view kMonitorResend = "FeedBack: The sign asked for a block again, resending...";
inline constexpr std::string_view kMonitorNoise = "FeedBack: noise on the line, sending stopped.";

// One run over an open, configured port. The stream sets the port's timeouts
// to timing.sliceMs; the caller opens, configures and closes the port.
class TransmissionRun {
 public:
  TransmissionRun(SerialPort& port, int portNumber, RunVariant variant, RunObserver& observer, RunTiming timing = {});

  // Sends every byte except the checkpoints 0x1F; at each checkpoint awaits
  // the answer (AwaitAnswer): 'O' (go on), 'N' (send again from the first byte
  // after the last accepted checkpoint), silence (go on, counted as unanswered)
  // or noise (stop). The answer to the bytes after the last checkpoint (the
  // closing command) is waited for kCommandAnswerWaitMs at most and not judged.
  RunResult Stream(std::span<const std::uint8_t> commandFile);

  // Writes one command whole and awaits its answer, with the same rules as
  // Stream but no resend; only dropped bytes get a monitor line. A port
  // failure shows the run's messages, and the result's reason says why.
  SignAnswer SendCommand(std::span<const std::uint8_t> command);
  const RunResult& Result() const { return result_; }

 private:
  bool WriteAll(std::span<const std::uint8_t> bytes);
  // Awaits the answer to the block written since firstByte; a monitor line tells of dropped bytes.
  HeardAnswer Await(SteadyClock::time_point firstByte, std::size_t bytes, int timeoutMs);
  void ReportPortFailure();
  void ReportResendLimit();
  void ReportNoise(const HeardAnswer& heard);

  SerialPort& port_;
  int portNumber_;
  RunVariant variant_;
  RunObserver& observer_;
  RunTiming timing_;
  RunResult result_;
};

// The line that tells how many checkpoints went unanswered.
std::string UnansweredLine(const RunResult& result);

// A port failure as the monitor and the message box tell it; sets the outcome.
void ReportPortFailure(RunResult& result, RunObserver& observer);
