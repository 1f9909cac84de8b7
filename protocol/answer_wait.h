// Waiting for the sign's answer to a block or a command: which byte counts as its answer, and how long to wait.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/deadline.h"
#include "protocol/run_observer.h"
#include "protocol/serial_port.h"

// What the sign said to a block or a single command.
enum class SignAnswer { Accepted, Rejected, Silence, Noise, PortError };

// Panel Writer's line for a sign silent for kWaitingLineMs once the block can have reached it.
inline constexpr std::string_view kMonitorWaiting = "Waiting for the sign...";
inline constexpr int kWaitingLineMs = 1000;

// More bytes than this that are no answer, before an 'O' or 'N', make that byte line noise:
// a sign sends nothing while it receives, and hardly a byte besides its answer.
inline constexpr int kMaxStrayBytes = 16;

// A block (or a command) handed to the port: when its first byte went in, when its last write
// returned, and how many bytes it holds.
struct SentBlock {
  SteadyClock::time_point firstByte;
  SteadyClock::time_point lastByte;
  std::size_t bytes = 0;
};

struct AnswerLimits {
  int timeoutMs = 5000;  // how long the sign may take once the block can have reached it
  // The speed chosen for the line in bit/s (0: the port's own). A block can have reached the sign
  // once its line time at the slower of this and the port's rate has passed.
  int chosenRate = 0;
  bool tellWaiting = false;  // Panel Writer says once per wait that the sign is slow to answer
};

struct HeardAnswer {
  SignAnswer answer = SignAnswer::Silence;
  int dropped = 0;  // bytes that came before the block can have reached the sign
  int strays = 0;   // bytes that were no answer, the dropped ones included
};

// Waits for the answer to block, over a port whose reads wait a short slice each. Whatever the port
// received before the wait began is dropped, and so is anything that comes before the block can
// have reached the sign (its line time at the port's rate, less a small margin): such a byte
// cannot be its answer. The first 'O' or 'N' after that is the answer, unless more than
// kMaxStrayBytes bytes that were no answer came first (SignAnswer::Noise). Without one by the
// deadline (the answer timeout after the block can have reached the sign at the chosen speed),
// the sign was silent.
HeardAnswer AwaitAnswer(SerialPort& port, int portNumber, const SentBlock& block, const AnswerLimits& limits,
                        RunObserver& observer);

// The monitor line that says how many bytes a wait dropped.
std::string DroppedLine(int dropped);
