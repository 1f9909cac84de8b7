// The quiet window after opening a line: what comes before the first write is discarded, within a bound.
#include "protocol/quiet_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/recording_observer.h"
#include "tests/support/scripted_port.h"

namespace {

// The port under test; the trace below expects it in "clear 3".
constexpr int kPort = 3;

TEST(QuietWindow, WhatALineSendsBeforeTheFirstWriteIsDiscardedWithinABound) {
  const std::string greeting = "\r\nser2net port 2000 device /dev/ttyS0 [9600N81,CLOCAL] (Debian GNU/Linux)\r\n\r\n";
  struct Case {
    const char* name;
    std::string greeting;
    int gapMs;  // between its bytes
    int discarded;
    int lastsMs;
  };
  // Bytes in pieces keep the window open until it reaches its upper bound. Pieces 30 ms apart at
  // 0, 30, 60 and 90 ms give 4 bytes, and bytes every 5 ms give 21.
  const Case cases[] = {
      {"a quiet line", "", 0, 0, kQuietWindowQuietMs},
      {"a server's greeting", greeting, 0, static_cast<int>(greeting.size()), kQuietWindowQuietMs},
      {"an answer left from an earlier send", "O", 0, 1, kQuietWindowQuietMs},
      {"a greeting that comes in pieces", "abcdef", 30, 4, kQuietWindowMostMs},  // those at 0, 30, 60 and 90 ms
      {"a line that never goes quiet", std::string(1000, 'x'), 5, 21, kQuietWindowMostMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.Greet(c.greeting, c.gapMs);
    ASSERT_EQ(port.Open(kPort), 0);
    RecordingObserver observer;
    // Now() is the scripted port's own clock, so the elapsed time is compared exactly.
    const auto start = port.Now();
    EXPECT_EQ(DiscardUntilQuiet(port, kPort, observer), c.discarded);
    EXPECT_EQ(port.Now() - start, std::chrono::milliseconds(c.lastsMs));
    // One line reports the discarded count, and only when something was discarded.
    EXPECT_EQ(observer.lines,
              c.discarded > 0 ? std::vector<std::string>{DiscardedLine(c.discarded)} : std::vector<std::string>{});
    // The second traced call, right after the open, must be the clear of port 3.
    EXPECT_EQ(port.Trace()[1], "clear 3");
  }
}

TEST(QuietWindow, APortThatFailsSaysSo) {
  ScriptedPort port;
  ASSERT_EQ(port.Open(kPort), 0);
  // With the port gone from the start, DiscardUntilQuiet returns kPortErrGone and reports nothing
  // discarded.
  port.VanishAfter(0);
  RecordingObserver observer;
  EXPECT_EQ(DiscardUntilQuiet(port, kPort, observer), kPortErrGone);
  EXPECT_TRUE(observer.lines.empty());
}

}  // namespace
