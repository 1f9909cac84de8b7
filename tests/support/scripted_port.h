// A scripted serial port for tests: plays answers, silence, carrier and open
// failures, and records every call and every byte written.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/serial_port.h"

class ScriptedPort final : public SerialPort {
 public:
  enum class Op { Open, Close, Configure, Timeouts, Write, Read, LineStatus, Clear };
  struct Call {
    Op op;
    int port;
    int first = 0;                    // baud code, total timeout
    int second = 0;                   // line mode, interval timeout
    std::vector<std::uint8_t> bytes;  // written, or read
    int result = 0;
  };

  // The next wait (the first read after a write) reads these bytes one by one,
  // then nothing until the next write. A wait with no planned reply is silent.
  // A configure call with a baud code or line mode the port does not know fails.
  void Reply(std::string_view bytes) { ReplyAfter(0, bytes); }
  void Silence() { Reply({}); }
  // As Reply, but the first silentReads reads of that wait find nothing yet
  // (a sign still taking in a slow line's bytes).
  void ReplyAfter(int silentReads, std::string_view bytes);
  // Open of this port fails from now on.
  void FailOpen(int port) { openFails_[Slot(port)] = true; }
  // What LineStatus returns for the port (negative: cannot tell).
  void SetLineStatus(int port, int status) { lineStatus_[Slot(port)] = status; }
  // At most this many bytes per write call are taken (0: none, a stalled line).
  void LimitWrites(std::size_t bytesPerCall) { writeLimit_ = bytesPerCall; }
  // After this many bytes have been written the device vanishes: reads,
  // writes and clears fail with kPortErrGone.
  void VanishAfter(std::size_t bytesWritten) { vanishAfter_ = bytesWritten; }

  const std::vector<Call>& Calls() const { return calls_; }
  // Every call but reads, as text: "open 1", "configure 1 12 3", "timeouts 1 200 200",
  // "write 1 <bytes>", "status 1", "clear 1", "close 1".
  std::vector<std::string> Trace() const;
  // All bytes written, in order; and each write call's bytes.
  std::string Written() const;
  std::vector<std::string> Writes() const;
  int ReadCalls() const;
  bool IsOpen(int port) const { return open_[Slot(port)]; }

  int Open(int port) override;
  int Close(int port) override;
  int ConfigureLine(int port, int baudCode, int lineMode) override;
  int SetTimeouts(int port, int totalMs, int intervalMs) override;
  int Write(int port, std::span<const std::uint8_t> bytes) override;
  int Read(int port, std::span<std::uint8_t> buffer) override;
  int LineStatus(int port) override;
  int Clear(int port) override;
  std::string LastErrorMessage(int port) const override;

 private:
  static std::size_t Slot(int port) { return static_cast<std::size_t>(port - kFirstComPort) % kComPortCount; }
  int Record(Call call);
  bool Vanished() const { return written_ >= vanishAfter_; }

  std::vector<Call> calls_;
  struct PlannedReply {
    int silentReads;
    std::string bytes;
  };
  std::deque<PlannedReply> replies_;
  std::string pending_;
  int silentLeft_ = 0;
  bool waitStarted_ = false;
  std::array<bool, kComPortCount> open_{};
  std::array<bool, kComPortCount> openFails_{};
  std::array<int, kComPortCount> lineStatus_{-1, -1, -1, -1};
  std::size_t writeLimit_ = SIZE_MAX;
  std::size_t vanishAfter_ = SIZE_MAX;
  std::size_t written_ = 0;
};
