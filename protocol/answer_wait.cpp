// The wait for an answer: bytes too early to be one are dropped, noise is told apart, a deadline ends it.
#include "protocol/answer_wait.h"

#include <algorithm>
#include <chrono>

namespace {

using std::chrono::milliseconds;

constexpr std::uint8_t kAccept = 'O';
constexpr std::uint8_t kReject = 'N';
// Allowed for the sign's clock against ours and for a receiver that reads a few bytes ahead.
constexpr milliseconds kEarlyMargin{25};
constexpr int kEarlyMarginPercent = 5;

// How long bytes take on a line of rate bit/s at 10 bits each (nothing when the rate is unknown).
SteadyClock::duration LineTime(std::size_t bytes, int rate) {
  if (rate <= 0) return {};
  return std::chrono::microseconds(10'000'000LL * static_cast<long long>(bytes) / rate);
}

int Milliseconds(SteadyClock::duration span) {
  const auto ms = std::chrono::duration_cast<milliseconds>(span).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 1 << 30));
}

}  // namespace

HeardAnswer AwaitAnswer(SerialPort& port, int portNumber, const SentBlock& block, const AnswerLimits& limits,
                        RunObserver& observer) {
  const int portRate = port.LineRate(portNumber);
  const int slowRate = limits.chosenRate > 0 && portRate > 0 ? std::min(limits.chosenRate, portRate)
                                                             : std::max(limits.chosenRate, portRate);
  const auto fastLine = LineTime(block.bytes, portRate);
  const auto margin = kEarlyMargin + fastLine * kEarlyMarginPercent / 100;
  const auto earliest = std::max(block.lastByte, block.firstByte + fastLine - margin);
  const auto reached = std::max(block.lastByte, block.firstByte + LineTime(block.bytes, slowRate));
  const auto deadline = reached + milliseconds(limits.timeoutMs);

  HeardAnswer heard;
  // Whatever came while the block was being written cannot be its answer.
  const int pending = port.Clear(portNumber);
  if (pending < 0) return {SignAnswer::PortError, 0, 0};
  heard.dropped = heard.strays = pending;
  auto lastHeard = reached;
  bool toldWaiting = false;
  for (;;) {
    std::uint8_t byte = 0;
    const int got = port.Read(portNumber, {&byte, 1});
    observer.Pump();
    if (got < 0) {
      heard.answer = SignAnswer::PortError;
      return heard;
    }
    const auto now = port.Now();
    if (got > 0 && now < earliest) {
      ++heard.dropped;
      ++heard.strays;
      continue;
    }
    if (got > 0 && (byte == kAccept || byte == kReject)) {
      if (heard.strays > kMaxStrayBytes) {
        heard.answer = SignAnswer::Noise;
      } else {
        heard.answer = byte == kAccept ? SignAnswer::Accepted : SignAnswer::Rejected;
      }
      return heard;
    }
    if (got > 0) {
      ++heard.strays;
      lastHeard = std::max(lastHeard, now);
    }
    if (now >= deadline) {
      heard.answer = SignAnswer::Silence;
      return heard;
    }
    if (got > 0) continue;
    observer.Waiting(Milliseconds(now - reached), limits.timeoutMs);
    if (limits.tellWaiting && !toldWaiting && now - lastHeard >= milliseconds(kWaitingLineMs)) {
      observer.MonitorLine(kMonitorWaiting);
      toldWaiting = true;
    }
  }
}

std::string DroppedLine(int dropped) {
  return "Note    : " + std::to_string(dropped) + " bytes that came before the block could have reached the sign" +
         " were dropped.";
}
