// Turning a deadline into the millisecond timeout that poll() takes.
#pragma once

#include <algorithm>
#include <chrono>

using SteadyClock = std::chrono::steady_clock;

// Rounded up, so that a wait never ends before its deadline; 0 once it has passed.
inline int PollMillisecondsUntil(SteadyClock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}
