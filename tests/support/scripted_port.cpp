// The scripted port's bookkeeping.
#include "tests/support/scripted_port.h"

#include <algorithm>

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

void ScriptedPort::ReplyAfter(int silentReads, std::string_view bytes) {
  replies_.push_back({silentReads, std::string(bytes)});
}

int ScriptedPort::Record(Call call) {
  const int result = call.result;
  calls_.push_back(std::move(call));
  return result;
}

int ScriptedPort::Open(int port) {
  if (!IsComPort(port)) return Record({Op::Open, port, 0, 0, {}, kPortErrArg});
  const bool fails = openFails_[Slot(port)];
  if (!fails) open_[Slot(port)] = true;
  return Record({Op::Open, port, 0, 0, {}, fails ? kPortErrFail : 0});
}

int ScriptedPort::Close(int port) {
  if (IsComPort(port)) open_[Slot(port)] = false;
  return Record({Op::Close, port});
}

int ScriptedPort::ConfigureLine(int port, int baudCode, int lineMode) {
  const bool known = BaudRateOfCode(baudCode) != 0 && lineMode == kLineMode8N1;
  return Record({Op::Configure, port, baudCode, lineMode, {}, IsOpen(port) && known ? 0 : kPortErrArg});
}

int ScriptedPort::SetTimeouts(int port, int totalMs, int intervalMs) {
  return Record({Op::Timeouts, port, totalMs, intervalMs, {}, IsOpen(port) ? 0 : kPortErrArg});
}

int ScriptedPort::Write(int port, std::span<const std::uint8_t> bytes) {
  if (!IsOpen(port)) return Record({Op::Write, port, 0, 0, {}, kPortErrArg});
  if (Vanished()) return Record({Op::Write, port, 0, 0, {}, kPortErrGone});
  std::size_t taken = std::min({bytes.size(), writeLimit_, vanishAfter_ - written_});
  written_ += taken;
  waitStarted_ = false;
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
  if (!waitStarted_) {
    waitStarted_ = true;
    if (!replies_.empty()) {
      silentLeft_ = replies_.front().silentReads;
      pending_ += replies_.front().bytes;
      replies_.pop_front();
    }
  }
  if (silentLeft_ > 0) {
    --silentLeft_;
    return Record({Op::Read, port, 0, 0, {}, 0});
  }
  const std::size_t n = std::min(buffer.size(), pending_.size());
  std::copy_n(pending_.begin(), n, buffer.begin());
  Call call{Op::Read,           port, 0, 0, {pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n)},
            static_cast<int>(n)};
  pending_.erase(0, n);
  return Record(std::move(call));
}

int ScriptedPort::LineStatus(int port) {
  return Record({Op::LineStatus, port, 0, 0, {}, IsOpen(port) ? lineStatus_[Slot(port)] : kPortErrArg});
}

int ScriptedPort::Clear(int port) {
  pending_.clear();
  if (Vanished()) return Record({Op::Clear, port, 0, 0, {}, kPortErrGone});
  return Record({Op::Clear, port, 0, 0, {}, IsOpen(port) ? 0 : kPortErrArg});
}

std::string ScriptedPort::LastErrorMessage(int port) const {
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
      case Op::Read:
        break;
    }
  }
  return trace;
}

std::string ScriptedPort::Written() const {
  std::string all;
  for (const Call& call : calls_) {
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
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.op == Op::Read; }));
}
