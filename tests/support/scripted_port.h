// A scripted serial port for tests: plays answers, silence, noise, carrier and
// open failures on a clock of its own, and records every call and every byte
// written.
#pragma once

#include <array>
#include <chrono>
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

  // Time: a read that finds nothing takes its whole timeout; a write takes no
  // time, but its bytes reach the far end only after their line time at the
  // configured speed (9600 bit/s until configured), as on a line that queues
  // them.
  //
  // The next wait (the first read after a write) reads these bytes, the sign's
  // reply once the written bytes have reached it, then nothing until the next
  // write. A wait with no planned reply is silent. A configure call with a baud
  // code or line mode the port does not know fails.
  void Reply(std::string_view bytes) { ReplyAfter(0, bytes); }
  void Silence() { Reply({}); }
  // As Reply, but the first silentReads reads of that wait find nothing yet
  // (a sign slow to answer).
  void ReplyAfter(int silentReads, std::string_view bytes);
  // As Reply, but the early bytes come at once, before the written bytes can
  // have reached the far end (a late answer to something earlier).
  void ReplyEarly(std::string_view early, std::string_view bytes);
  // As Reply, one byte every gapMs.
  void Drip(std::string_view bytes, int gapMs);
  // These bytes arrive while the next write goes out (a peer that floods).
  void ArriveWhileWriting(std::string_view bytes) { whileWriting_ += bytes; }
  // These bytes come when the port is next opened (a server's greeting), one every gapMs.
  void Greet(std::string_view bytes, int gapMs = 0) {
    greeting_ += bytes;
    greetingGapMs_ = gapMs;
  }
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
  int LineRate(int port) const override { return IsOpen(port) ? rate_[Slot(port)] : 0; }
  SteadyClock::time_point Now() const override { return now_; }
  std::string LastErrorMessage(int port) const override;

 private:
  static std::size_t Slot(int port) { return static_cast<std::size_t>(port - kFirstComPort) % kComPortCount; }
  int Record(Call call);
  bool Vanished() const { return written_ >= vanishAfter_; }

  std::vector<Call> calls_;
  struct PlannedReply {
    int silentReads;
    std::string bytes;
    int gapMs = 0;
    std::string early;
  };
  struct TimedByte {
    SteadyClock::time_point at;  // when it arrives
    std::uint8_t byte;
  };
  void Arrive(std::string_view bytes, SteadyClock::time_point from, std::chrono::milliseconds gap = {});
  // Bytes that have arrived by now.
  std::size_t Arrived() const;

  std::deque<PlannedReply> replies_;
  std::deque<TimedByte> incoming_;
  std::string whileWriting_;
  std::string greeting_;
  int greetingGapMs_ = 0;
  bool waitStarted_ = true;  // no wait before the first write
  SteadyClock::time_point now_ = SteadyClock::time_point{} + std::chrono::hours(1);
  SteadyClock::time_point lineFreeAt_ = now_;  // when the bytes written so far have reached the far end
  std::array<int, kComPortCount> rate_{9600, 9600, 9600, 9600};
  std::array<int, kComPortCount> timeoutMs_{5000, 5000, 5000, 5000};
  std::array<bool, kComPortCount> open_{};
  std::array<bool, kComPortCount> openFails_{};
  std::array<int, kComPortCount> lineStatus_{-1, -1, -1, -1};
  std::size_t writeLimit_ = SIZE_MAX;
  std::size_t vanishAfter_ = SIZE_MAX;
  std::size_t written_ = 0;
};
