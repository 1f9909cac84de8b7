// Reading no faster than a serial line of a given rate would deliver bytes, and the rate a pseudo-terminal was set to.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

class PaceGate {
 public:
  using Clock = std::chrono::steady_clock;

  // baud 0: no limit. A byte takes 10 bits (8N1 with its start bit).
  explicit PaceGate(int baud) : byteTime_(ByteTime(baud)) {}

  // The line's speed changed (0: no limit); bytes read before keep the time they took.
  void SetRate(int baud) { byteTime_ = ByteTime(baud); }

  bool Limited() const { return byteTime_ > Clock::duration::zero(); }

  // How many bytes may be read now: those whose time on the line has passed.
  std::size_t Allowance(Clock::time_point now, std::size_t most) const {
    if (!Limited()) return most;
    const auto from = Start(now);
    if (now < from) return 0;
    return std::min<std::size_t>(most, 1 + static_cast<std::size_t>((now - from) / byteTime_));
  }

  // How long until the next byte may be read.
  Clock::duration Wait(Clock::time_point now) const {
    if (!Limited()) return Clock::duration::zero();
    return std::max(Clock::duration::zero(), Start(now) - now);
  }

  // bytes were read; drained tells whether that emptied what was waiting.
  void Consumed(std::size_t bytes, Clock::time_point now, bool drained) {
    if (!Limited()) return;
    next_ = Start(now) + static_cast<Clock::rep>(bytes) * byteTime_;
    busy_ = !drained;
  }

 private:
  // While bytes are left waiting the line runs on at its rate however late the
  // reader wakes; a line that was drained may have gone quiet, and a quiet line
  // builds up no credit beyond a few bytes of scheduling slack.
  Clock::time_point Start(Clock::time_point now) const {
    return busy_ ? next_ : std::max(next_, now - kSlackBytes * byteTime_);
  }

  static Clock::duration ByteTime(int baud) {
    if (baud <= 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / baud));
  }

  static constexpr int kSlackBytes = 8;
  Clock::duration byteTime_;
  Clock::time_point next_{};
  bool busy_ = false;
};

// The speed the user of a pseudo-terminal set on its side, in bit/s, read through its master side
// fd; 0 when it cannot be told.
int TerminalRate(int fd);
