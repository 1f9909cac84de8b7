// The transmission run over the scripted port: checkpoints, resends, silence, failures and bounds.
#include "protocol/transmission_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scripted_port.h"
#include "tests/transport/recording_observer.h"

namespace {

constexpr int kPort = 2;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Three blocks, the last one without a checkpoint, as a command file ends.
const std::string kFile = "]!AB]$]$\x1F]!CD]$]$\x1F]!EF";
const std::string kBlock1 = "]!AB]$]$";
const std::string kBlock2 = "]!CD]$]$";
const std::string kTail = "]!EF";

struct Streamed {
  RunResult result;
  std::string written;
  RecordingObserver observer;
};

Streamed StreamWith(const std::vector<std::string>& replies, RunVariant variant, RunTiming timing = {},
                    const std::string& file = kFile) {
  ScriptedPort port;
  port.Open(kPort);
  for (const std::string& reply : replies) port.Reply(reply);
  Streamed run;
  run.result = TransmissionRun(port, kPort, variant, run.observer, timing).Stream(Bytes(file));
  run.written = port.Written();
  return run;
}

const std::string kOk(kMonitorAnswerOk);
const std::string kError(kMonitorAnswerError);
const std::string kAgain(kMonitorSendAgain);
const std::string kNone(kMonitorNoAnswer);

TEST(TransmissionRun, AnswersAtCheckpoints) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;  // one per wait at a checkpoint
    std::string written;
    int accepted, unanswered, resends;
    std::vector<std::string> schedulerLines;
  };
  const std::string warning2 = "Warning : 2 of 2 checkpoints got no answer from the sign.";
  const std::string warning1 = "Warning : 1 of 2 checkpoints got no answer from the sign.";
  const Case cases[] = {
      {"both accepted", {"O", "O"}, kBlock1 + kBlock2 + kTail, 2, 0, 0, {kOk, kOk}},
      {"N resends the block from its first byte",
       {"N", "O", "O"},
       kBlock1 + kBlock1 + kBlock2 + kTail,
       2,
       0,
       1,
       {kError, kAgain, kOk, kOk}},
      {"N at the second block resends only that block",
       {"O", "N", "O"},
       kBlock1 + kBlock2 + kBlock2 + kTail,
       2,
       0,
       1,
       {kOk, kError, kAgain, kOk}},
      {"other bytes are read past", {"xyO", "O"}, kBlock1 + kBlock2 + kTail, 2, 0, 0, {kOk, kOk}},
      {"junk then silence is no answer", {"x", "O"}, kBlock1 + kBlock2 + kTail, 1, 1, 0, {kNone, kOk, warning1}},
      {"silence goes on and is counted", {"", ""}, kBlock1 + kBlock2 + kTail, 0, 2, 0, {kNone, kNone, warning2}},
      {"silence moves the restart past its checkpoint",
       {"", "N", "O"},
       kBlock1 + kBlock2 + kBlock2 + kTail,
       1,
       1,
       1,
       {kNone, kError, kAgain, kOk, warning1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const RunVariant variant : {RunVariant::Writer, RunVariant::Scheduler}) {
      const Streamed run = StreamWith(c.replies, variant);
      EXPECT_EQ(run.written, c.written);
      EXPECT_EQ(run.result.outcome, RunOutcome::Completed);
      EXPECT_EQ(run.result.accepted, c.accepted);
      EXPECT_EQ(run.result.unanswered, c.unanswered);
      EXPECT_EQ(run.result.checkpoints, 2);
      EXPECT_EQ(run.result.resends, c.resends);
      EXPECT_EQ(run.result.AllAccepted(), c.unanswered == 0);
      EXPECT_TRUE(run.observer.messages.empty());
      if (variant == RunVariant::Scheduler) {
        EXPECT_EQ(run.observer.lines, c.schedulerLines);
      } else {
        // The writer says when the sign keeps it waiting, when it sends a block
        // again and how many checkpoints went unanswered; answers stay quiet.
        std::vector<std::string> writerLines;
        for (const std::string& line : c.schedulerLines) {
          if (line == kNone) writerLines.emplace_back(kMonitorWaiting);
          if (line == kAgain) writerLines.emplace_back(kMonitorResend);
          if (line.starts_with("Warning")) writerLines.push_back(line);
        }
        EXPECT_EQ(run.observer.lines, writerLines);
      }
    }
  }
}

TEST(TransmissionRun, ResendsAreBoundedPerBlock) {
  RunTiming timing;
  timing.maxResends = 3;
  const std::vector<std::string> alwaysN(20, "N");
  const Streamed run = StreamWith(alwaysN, RunVariant::Scheduler, timing);
  EXPECT_EQ(run.result.outcome, RunOutcome::ResendLimit);
  EXPECT_FALSE(run.result.AllAccepted());
  EXPECT_EQ(run.result.resends, 3);
  EXPECT_EQ(run.written, kBlock1 + kBlock1 + kBlock1 + kBlock1);  // sent once and resent three times
  // The fourth 'N' is reported, then the stop instead of another resend.
  ASSERT_GE(run.observer.lines.size(), 2u);
  EXPECT_EQ(run.observer.lines[run.observer.lines.size() - 2], kError);
  EXPECT_EQ(run.observer.lines.back(), "FeedBack: The sign rejected one block 4 times, sending stopped.");
  ASSERT_EQ(run.observer.messages.size(), 1u);
  EXPECT_NE(run.observer.messages[0].find("rejected the same block 4 times"), std::string::npos);

  // The count is per block and in a row: an accepted block starts it again.
  const Streamed mixed = StreamWith({"N", "N", "N", "O", "N", "N", "N", "O"}, RunVariant::Writer, timing);
  EXPECT_EQ(mixed.result.outcome, RunOutcome::Completed);
  EXPECT_EQ(mixed.result.resends, 6);
  EXPECT_EQ(mixed.result.accepted, 2);

  // Without resends allowed the first 'N' stops the run.
  timing.maxResends = 0;
  const Streamed strict = StreamWith({"N"}, RunVariant::Writer, timing);
  EXPECT_EQ(strict.result.outcome, RunOutcome::ResendLimit);
  EXPECT_EQ(strict.written, kBlock1);
}

TEST(TransmissionRun, SilenceLastsTheAnswerTimeoutInSlices) {
  RunTiming timing;
  timing.answerTimeoutMs = 1000;
  timing.sliceMs = 100;
  ScriptedPort port;
  port.Open(kPort);
  RecordingObserver observer;
  const RunResult result =
      TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes("]!A]$]$\x1F"));
  EXPECT_EQ(result.unanswered, 1);
  // Ten empty reads of 100 ms make the 1000 ms, each followed by a chance to repaint.
  EXPECT_EQ(port.ReadCalls(), 10);
  EXPECT_GE(observer.pumps, 10);
  const auto trace = port.Trace();
  EXPECT_EQ(trace[1], "timeouts 2 100 100");
}

TEST(TransmissionRun, TheWriterTellsOfASlowSignAndShowsTheWait) {
  RunTiming timing;
  timing.answerTimeoutMs = 3000;
  timing.sliceMs = 100;
  for (const RunVariant variant : {RunVariant::Writer, RunVariant::Scheduler}) {
    ScriptedPort port;
    port.Open(kPort);
    port.ReplyAfter(25, "O");  // 2.5 s of silence, then the answer
    RecordingObserver observer;
    const RunResult result = TransmissionRun(port, kPort, variant, observer, timing).Stream(Bytes("]!A]$]$\x1F"));
    EXPECT_EQ(result.accepted, 1);
    // Every silent slice is shown to the window, with how long the wait may last.
    ASSERT_EQ(observer.waits.size(), 25u);
    EXPECT_EQ(observer.waits.front(), (std::pair{100, 3000}));
    EXPECT_EQ(observer.waits.back(), (std::pair{2500, 3000}));
    if (variant == RunVariant::Writer) {
      EXPECT_EQ(observer.lines, std::vector<std::string>{std::string(kMonitorWaiting)});  // once, after a second
    } else {
      EXPECT_EQ(observer.lines, std::vector<std::string>{kOk});  // Panel Scheduler's lines stay as they were
    }
  }
}

TEST(TransmissionRun, TheAnswerTimeoutStartsOnceTheBlockCanHaveLeftTheLine) {
  // 960 bytes at 9600 bit/s take 1000 ms on the line: a sign that answers 1.2 s
  // after the last write was accepted in time; one that stays silent beyond
  // 1000 + 500 ms was not. A resent block gets the same allowance again.
  RunTiming timing;
  timing.answerTimeoutMs = 500;
  timing.sliceMs = 100;
  timing.lineRate = 9600;
  const std::string file = "]!" + std::string(951, 'x') + "]$]$\x1F";
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> replies;  // silent reads, then the answer
    int accepted, unanswered, reads;
  };
  const Case cases[] = {
      {"answered after 1.2 s", {{12, "O"}}, 1, 0, 13},
      {"resent, answered late again", {{3, "N"}, {14, "O"}}, 1, 0, 4 + 15},
      {"silent for 1.5 s", {{20, "O"}}, 0, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    ASSERT_EQ(port.Open(kPort), 0);
    for (const auto& [silent, answer] : c.replies) port.ReplyAfter(silent, answer);
    RecordingObserver observer;
    const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes(file));
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.unanswered, c.unanswered);
    EXPECT_EQ(port.ReadCalls(), c.reads);
  }
}

TEST(TransmissionRun, EndlessJunkAtACheckpointCountsAsNoAnswer) {
  const Streamed run = StreamWith({std::string(5'000, 'x'), "O"}, RunVariant::Scheduler);
  EXPECT_EQ(run.result.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.result.unanswered, 1);
  EXPECT_EQ(run.result.accepted, 1);  // the junk left over is read past at the next checkpoint
  EXPECT_EQ(run.observer.lines.front(), kNone);
}

TEST(TransmissionRun, AVanishedDeviceStopsTheRunAtOnce) {
  struct Case {
    const char* name;
    std::size_t vanishAfter;
    std::vector<std::string> replies;
  };
  const Case cases[] = {
      {"while writing a block", 5, {}},
      {"while waiting at a checkpoint", kBlock1.size(), {}},
      {"while resending", kBlock1.size() + 3, {"N"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.Open(kPort);
    port.VanishAfter(c.vanishAfter);
    for (const std::string& reply : c.replies) port.Reply(reply);
    RecordingObserver observer;
    const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer).Stream(Bytes(kFile));
    EXPECT_EQ(result.outcome, RunOutcome::PortFailed);
    EXPECT_EQ(result.reason, "scripted device vanished");
    EXPECT_FALSE(result.AllAccepted());
    // The first failing call ends the run: no retry loop.
    int failures = 0;
    for (const ScriptedPort::Call& call : port.Calls()) failures += call.result == kPortErrGone ? 1 : 0;
    EXPECT_EQ(failures, 1);
    std::erase(observer.lines, std::string(kMonitorResend));  // a block sent again before the device went
    EXPECT_EQ(observer.lines, std::vector<std::string>{"FeedBack: Port error, sending stopped."});
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_NE(observer.messages[0].find("scripted device vanished"), std::string::npos);
  }
}

TEST(TransmissionRun, ALineThatTakesNothingFailsAfterTheAnswerTimeout) {
  ScriptedPort port;
  port.Open(kPort);
  port.LimitWrites(0);
  RecordingObserver observer;
  RunTiming timing;
  timing.answerTimeoutMs = 500;
  timing.sliceMs = 100;
  const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes(kFile));
  EXPECT_EQ(result.outcome, RunOutcome::PortFailed);
  EXPECT_EQ(result.reason, "the port took no data for 500 ms");
  EXPECT_EQ(port.Writes().size(), 5u);
}

TEST(TransmissionRun, PartialWritesContinueWhereTheyStopped) {
  ScriptedPort port;
  port.Open(kPort);
  port.LimitWrites(3);
  port.Reply("O");
  port.Reply("O");
  RecordingObserver observer;
  const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer).Stream(Bytes(kFile));
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(port.Written(), kBlock1 + kBlock2 + kTail);
}

TEST(TransmissionRun, ProgressClimbsToTheLastByteOfAnyLength) {
  // A command file far larger than any fixed buffer: one huge text block and a tail.
  std::string file = "]!Z00]\"AZ" + std::string(300'000, 'q') + "]$]$\x1F";
  file += "]!Z00]\"E.  Z]$]$";
  ScriptedPort port;
  port.Open(kPort);
  port.Reply("O");
  RecordingObserver observer;
  const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer).Stream(Bytes(file));
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(port.Written().size(), file.size() - 1);
  ASSERT_FALSE(observer.progress.empty());
  std::size_t last = 0;
  for (const auto& [position, maximum] : observer.progress) {
    EXPECT_EQ(maximum, file.size());
    EXPECT_GE(position, last);
    last = position;
  }
  EXPECT_EQ(observer.progress.back().first, file.size() - 1);
}

TEST(TransmissionRun, EmptyFilesAndLeadingCheckpoints) {
  const Streamed empty = StreamWith({}, RunVariant::Writer, {}, "");
  EXPECT_EQ(empty.result.outcome, RunOutcome::Completed);
  EXPECT_EQ(empty.result.checkpoints, 0);
  EXPECT_EQ(empty.written, "");
  // A checkpoint as the very first byte waits before anything is sent.
  const Streamed leading = StreamWith({"O"}, RunVariant::Writer, {},
                                      "\x1F"
                                      "AB");
  EXPECT_EQ(leading.result.accepted, 1);
  EXPECT_EQ(leading.written, "AB");
}

TEST(UnansweredLine, SaysHowManyOfHowMany) {
  RunResult result;
  result.checkpoints = 3;
  result.unanswered = 2;
  EXPECT_EQ(UnansweredLine(result), "Warning : 2 of 3 checkpoints got no answer from the sign.");
}

}  // namespace
