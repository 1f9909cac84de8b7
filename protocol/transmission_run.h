// The transmission run: streams a command file and waits for the sign's answer at each checkpoint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/run_observer.h"
#include "protocol/serial_port.h"

// Panel Writer streams silently; Panel Scheduler reports every answer in the monitor.
enum class RunVariant { Writer, Scheduler };

struct RunTiming {
  int answerTimeoutMs = 5000;    // silence this long at a checkpoint counts as no answer
  int sliceMs = 100;             // no port call waits longer than this between two Pump()s
  std::size_t writeChunk = 256;  // bytes handed to one write call
  int maxResends = 10;           // 'N' answers in a row to one block before the run gives up
  // Speed of the line in bit/s (0: unknown). The answer timeout at a checkpoint
  // starts only once the block can have left the line: bytes × 10 / lineRate
  // seconds are added to it, since ptys and USB adapters hold queued bytes unseen.
  int lineRate = 0;
};

enum class RunOutcome {
  Completed,          // every byte was sent; see unanswered for checkpoints that met silence
  ResendLimit,        // the sign rejected one block maxResends + 1 times in a row
  PortFailed,         // the port failed, or took no byte for the answer timeout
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
// Panel Writer's lines: a block sent again, and a sign silent for kWaitingLineMs at a checkpoint.
inline constexpr std::string_view kMonitorResend = "FeedBack: The sign asked for a block again, resending...";
inline constexpr std::string_view kMonitorWaiting = "Waiting for the sign...";
inline constexpr int kWaitingLineMs = 1000;

// What the sign said to a block or a single command.
enum class SignAnswer { Accepted, Rejected, Silence, PortError };

// One run over an open, configured port. The stream sets the port's timeouts
// to timing.sliceMs; the caller opens, configures and closes the port.
class TransmissionRun {
 public:
  TransmissionRun(SerialPort& port, int portNumber, RunVariant variant, RunObserver& observer, RunTiming timing = {});

  // Sends every byte except the checkpoints 0x1F; at each checkpoint reads
  // single bytes until 'O' (go on), 'N' (send again from the first byte after
  // the last accepted checkpoint) or silence (go on, counted as unanswered).
  RunResult Stream(std::span<const std::uint8_t> commandFile);

  // Writes one command whole and reads single bytes until 'O', 'N' or silence,
  // with the same bounds as Stream but no resend and no monitor line. A port
  // failure shows the run's messages, and the result's reason says why.
  SignAnswer SendCommand(std::span<const std::uint8_t> command);
  const RunResult& Result() const { return result_; }

 private:
  bool WriteAll(std::span<const std::uint8_t> bytes);
  SignAnswer AwaitAnswer(std::size_t bytesInBlock);
  void ReportPortFailure();
  void ReportResendLimit();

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
