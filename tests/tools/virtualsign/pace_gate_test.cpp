// The virtual sign's pace: bytes are read no faster than a line of the given rate delivers them.
#include "tools/virtualsign/pace_gate.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = PaceGate::Clock;

TEST(PaceGate, UnlimitedReadsEverything) {
  PaceGate gate(0);
  EXPECT_FALSE(gate.Limited());
  EXPECT_EQ(gate.Allowance(Clock::now(), 4096), 4096u);
  EXPECT_EQ(gate.Wait(Clock::now()), Clock::duration::zero());
}

TEST(PaceGate, ABusyLineDeliversAtItsRateHoweverLateTheReader) {
  PaceGate gate(10'000);  // one byte per millisecond
  const Clock::time_point t0 = Clock::now();
  ASSERT_EQ(gate.Allowance(t0, 4096), 9u);  // a fresh line: a few bytes of slack
  gate.Consumed(9, t0, false);
  // The next byte is due 9 ms after the slack's start, that is 1 ms from t0.
  EXPECT_EQ(gate.Allowance(t0, 4096), 0u);
  EXPECT_EQ(gate.Wait(t0), 1ms);
  // The reader wakes 50 ms late on a busy line: all 50 bytes of the time are there.
  EXPECT_EQ(gate.Allowance(t0 + 50ms, 4096), 50u);
  gate.Consumed(50, t0 + 50ms, false);
  EXPECT_EQ(gate.Allowance(t0 + 50ms, 4096), 0u);
  EXPECT_EQ(gate.Allowance(t0 + 55ms, 4096), 5u);
  EXPECT_EQ(gate.Allowance(t0 + 55ms, 3), 3u);
}

TEST(PaceGate, AQuietLineBuildsNoCredit) {
  PaceGate gate(10'000);
  const Clock::time_point t0 = Clock::now();
  gate.Consumed(gate.Allowance(t0, 4096), t0, true);
  // A second later the line may have been idle all along: only the slack is granted.
  EXPECT_EQ(gate.Allowance(t0 + 1s, 4096), 9u);
}

}  // namespace
