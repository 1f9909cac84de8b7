// The scripted port's bookkeeping.
#include "tests/support/scripted_port.h"

#include <algorithm>

namespace {

// Copies the bytes into a string unchanged, for the trace and the written text.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

// Planned replies form a queue; each wait that begins after a write takes the one at the front.
void ScriptedPort::ReplyAfter(int silentReads, std::string_view bytes) {
  replies_.push_back({silentReads, std::string(bytes), 0, {}});
}

void ScriptedPort::ReplyEarly(std::string_view early, std::string_view bytes) {
  replies_.push_back({0, std::string(bytes), 0, std::string(early)});
}

// Like a plain reply, but its bytes arrive gapMs apart.
void ScriptedPort::Drip(std::string_view bytes, int gapMs) { replies_.push_back({0, std::string(bytes), gapMs, {}}); }

// Byte i arrives at from + i * gap, so "abc" with a 10 ms gap lands at from, from + 10 ms and from
// + 20 ms; a zero gap delivers all of them at once. New bytes always go to the back.
void ScriptedPort::Arrive(std::string_view bytes, SteadyClock::time_point from, std::chrono::milliseconds gap) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    incoming_.push_back({from + static_cast<int>(i) * gap, static_cast<std::uint8_t>(bytes[i])});
  }
}

// Counts the leading bytes whose time is not after now_; the first later byte ends the count.
std::size_t ScriptedPort::Arrived() const {
  return static_cast<std::size_t>(
      std::find_if(incoming_.begin(), incoming_.end(), [this](const TimedByte& b) { return b.at > now_; }) -
      incoming_.begin());
}

// Each call is logged with its result, and the result is returned, so every operation logs and
// answers in one statement.
int ScriptedPort::Record(Call call) {
  const int result = call.result;
  calls_.push_back(std::move(call));
  return result;
}

int ScriptedPort::Open(int port) {
  // A port number outside the COM range fails with kPortErrArg and is still logged.
  if (!IsComPort(port)) return Record({Op::Open, port, 0, 0, {}, kPortErrArg});
  const bool fails = openFails_[Slot(port)];
  // Only a closed, non-failing port is opened: its timeout resets to 5000 ms and any greeting is
  // queued from now. waitStarted_ is set so that no planned reply is taken before the first write.
  // Opening a port that is already open changes nothing and returns 0.
  if (!fails && !open_[Slot(port)]) {
    open_[Slot(port)] = true;
    timeoutMs_[Slot(port)] = 5000;
    Arrive(greeting_, now_, std::chrono::milliseconds(greetingGapMs_));
    greeting_.clear();
    waitStarted_ = true;
  }
  // A scripted failure leaves the port closed and returns kPortErrFail.
  return Record({Op::Open, port, 0, 0, {}, fails ? kPortErrFail : 0});
}

int ScriptedPort::Close(int port) {
  if (IsComPort(port)) open_[Slot(port)] = false;
  return Record({Op::Close, port, 0, 0, {}, 0});
}

int ScriptedPort::ConfigureLine(int port, int baudCode, int lineMode) {
  // The rate changes only on an open port with a known baud code and 8N1; any other case returns
  // kPortErrArg and keeps the old rate.
  const bool known = BaudRateOfCode(baudCode) != 0 && lineMode == kLineMode8N1;
  if (IsOpen(port) && known) rate_[Slot(port)] = BaudRateOfCode(baudCode);
  return Record({Op::Configure, port, baudCode, lineMode, {}, IsOpen(port) && known ? 0 : kPortErrArg});
}

int ScriptedPort::SetTimeouts(int port, int totalMs, int intervalMs) {
  if (IsOpen(port)) timeoutMs_[Slot(port)] = totalMs;
  return Record({Op::Timeouts, port, totalMs, intervalMs, {}, IsOpen(port) ? 0 : kPortErrArg});
}

int ScriptedPort::Write(int port, std::span<const std::uint8_t> bytes) {
  if (!IsOpen(port)) return Record({Op::Write, port, 0, 0, {}, kPortErrArg});
  if (Vanished()) return Record({Op::Write, port, 0, 0, {}, kPortErrGone});
  // Takes the least of the bytes asked for, the per-call limit and the bytes left before the
  // device vanishes: with VanishAfter(10), 7 bytes already written and 5 asked for, 3 are taken.
  std::size_t taken = std::min({bytes.size(), writeLimit_, vanishAfter_ - written_});
  written_ += taken;
  // A write ends the current wait, so the next Read starts a new one and takes the next planned
  // reply.
  waitStarted_ = false;
  // Each byte costs 10 bits of line time: 96 bytes at 9600 bit/s take 10,000,000 * 96 / 9600 µs =
  // 100 ms, counted from now or from the end of bytes still on the line.
  lineFreeAt_ = std::max(now_, lineFreeAt_) +
                std::chrono::microseconds(10'000'000LL * static_cast<long long>(taken) / rate_[Slot(port)]);
  Arrive(whileWriting_, now_);
  whileWriting_.clear();
  return Record({Op::Write,
                 port,
                 0,
                 0,
                 {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken)},
                 static_cast<int>(taken)});
}

int ScriptedPort::Read(int port, std::span<std::uint8_t> buffer) {
  if (!IsOpen(port)) return Record({Op::Read, port, 0, 0, {}, kPortErrArg});
  if (Vanished()) return Record({Op::Read, port, 0, 0, {}, kPortErrGone});
  const auto timeout = std::chrono::milliseconds(timeoutMs_[Slot(port)]);
  // Only the first read after a write takes a reply; its early bytes arrive now, and its main
  // bytes arrive once the line is free plus silentReads timeouts.
  if (!waitStarted_) {
    waitStarted_ = true;
    if (!replies_.empty()) {
      const PlannedReply reply = replies_.front();
      replies_.pop_front();
      Arrive(reply.early, now_);
      // The sign answers once the bytes written have reached it.
      Arrive(reply.bytes, std::max(now_, lineFreeAt_) + reply.silentReads * timeout,
             std::chrono::milliseconds(reply.gapMs));
    }
  }
  // A read returns as soon as a byte arrives, or after its timeout.
  if (incoming_.empty() || incoming_.front().at > now_ + timeout) {
    // When nothing arrives within the timeout, the clock moves on by the whole timeout and the
    // read returns 0.
    now_ += timeout;
    return Record({Op::Read, port, 0, 0, {}, 0});
  }
  // The clock otherwise jumps to the first byte's arrival, and the read takes every byte due by
  // then, up to the buffer size; with Drip and a gap above zero, each read gets one byte.
  now_ = std::max(now_, incoming_.front().at);
  const std::size_t n = std::min(buffer.size(), Arrived());
  Call call{Op::Read, port, 0, 0, {}, static_cast<int>(n)};
  for (std::size_t i = 0; i < n; ++i) {
    buffer[i] = incoming_.front().byte;
    call.bytes.push_back(incoming_.front().byte);
    incoming_.pop_front();
  }
  return Record(std::move(call));
}

int ScriptedPort::LineStatus(int port) {
  // An open port reports its scripted status, -1 unless set; a closed port reports kPortErrArg.
  return Record({Op::LineStatus, port, 0, 0, {}, IsOpen(port) ? lineStatus_[Slot(port)] : kPortErrArg});
}

int ScriptedPort::Clear(int port) {
  // The vanished check comes before the open check here, so even a closed port reports
  // kPortErrGone once the device has vanished.
  if (Vanished()) return Record({Op::Clear, port, 0, 0, {}, kPortErrGone});
  if (!IsOpen(port)) return Record({Op::Clear, port, 0, 0, {}, kPortErrArg});
  const std::size_t arrived = Arrived();
  // Discards only the bytes that have arrived by now; later ones stay queued, and the count
  // discarded is returned.
  incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(arrived));
  return Record({Op::Clear, port, 0, 0, {}, static_cast<int>(arrived)});
}

std::string ScriptedPort::LastErrorMessage(int port) const {
  // The open failure message wins over the vanished message for a port set to fail.
  if (IsComPort(port) && openFails_[Slot(port)]) return "scripted open failure";
  return Vanished() ? "scripted device vanished" : "scripted failure";
}

std::vector<std::string> ScriptedPort::Trace() const {
  std::vector<std::string> trace;
  for (const Call& call : calls_) {
    const std::string port = " " + std::to_string(call.port);
    switch (call.op) {
      case Op::Open:
        trace.push_back("open" + port);
        break;
      case Op::Close:
        trace.push_back("close" + port);
        break;
      case Op::Configure:
        trace.push_back("configure" + port + " " + std::to_string(call.first) + " " + std::to_string(call.second));
        break;
      case Op::Timeouts:
        trace.push_back("timeouts" + port + " " + std::to_string(call.first) + " " + std::to_string(call.second));
        break;
      case Op::Write:
        trace.push_back("write" + port + " " + Text(call.bytes));
        break;
      case Op::LineStatus:
        trace.push_back("status" + port);
        break;
      case Op::Clear:
        trace.push_back("clear" + port);
        break;
      // Reads are left out of the trace; their bytes stay visible through Calls.
      case Op::Read:
        break;
    }
  }
  return trace;
}

std::string ScriptedPort::Written() const {
  std::string all;
  for (const Call& call : calls_) {
    // Concatenates the bytes of every write call in order; Writes below keeps one string per call,
    // including empty ones.
    if (call.op == Op::Write) all += Text(call.bytes);
  }
  return all;
}

std::vector<std::string> ScriptedPort::Writes() const {
  std::vector<std::string> writes;
  for (const Call& call : calls_) {
    if (call.op == Op::Write) writes.push_back(Text(call.bytes));
  }
  return writes;
}

int ScriptedPort::ReadCalls() const {
  // Counts every read call, including those that found nothing or failed.
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.op == Op::Read; }));
}
