// The transmission run over the scripted port: checkpoints, resends, silence, failures and bounds.
#include "protocol/transmission_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/recording_observer.h"
#include "tests/support/scripted_port.h"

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

// Blocks whose line time at 9600 bit/s is round: 96 bytes take 100 ms, 960 bytes 1000 ms.
std::string BlockOfLineTime(int ms) {
  return "]!" + std::string(static_cast<std::size_t>(ms) * 96 / 100 - 6, 'x') + "]$]$";
}

// The monitor lines with the port's time of each, in milliseconds since the observer was made.
class TimedLines final : public RunObserver {
 public:
  explicit TimedLines(const SerialPort& port) : port_(port), start_(port.Now()) {}
  void MonitorLine(std::string_view line) override { lines.emplace_back(std::string(line), Elapsed()); }
  void Progress(std::size_t, std::size_t) override {}
  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void Pump() override {}
  long long Elapsed() const { return std::chrono::round<std::chrono::milliseconds>(port_.Now() - start_).count(); }

  std::vector<std::pair<std::string, long long>> lines;
  std::vector<std::string> messages;

 private:
  const SerialPort& port_;
  SteadyClock::time_point start_;
};

TEST(TransmissionRun, SilenceLastsTheAnswerTimeoutOnceTheBlockCanHaveReachedTheSign) {
  RunTiming timing;
  timing.answerTimeoutMs = 1000;
  timing.sliceMs = 100;
  ScriptedPort port;
  port.Open(kPort);
  RecordingObserver observer;
  const auto start = port.Now();
  const RunResult result =
      TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes(BlockOfLineTime(100) + "\x1F"));
  EXPECT_EQ(result.unanswered, 1);
  // 100 ms on the line and the 1000 ms timeout, in eleven empty reads of 100 ms, each followed by a
  // chance to repaint.
  EXPECT_EQ(port.Now() - start, std::chrono::milliseconds(1100));
  EXPECT_EQ(port.ReadCalls(), 11);
  EXPECT_GE(observer.pumps, 11);
  const auto trace = port.Trace();
  EXPECT_EQ(trace[1], "timeouts 2 100 100");
}

TEST(TransmissionRun, TheWriterTellsOfASlowSignOnlyOnceItsBlockHasHadItsLineTime) {
  RunTiming timing;
  timing.answerTimeoutMs = 3000;
  timing.sliceMs = 100;
  for (const RunVariant variant : {RunVariant::Writer, RunVariant::Scheduler}) {
    SCOPED_TRACE(variant == RunVariant::Writer ? "writer" : "scheduler");
    ScriptedPort port;
    port.Open(kPort);
    port.ReplyAfter(25, "O");  // 2.5 s after the block of 1 s has reached the sign
    TimedLines observer(port);
    const RunResult result =
        TransmissionRun(port, kPort, variant, observer, timing).Stream(Bytes(BlockOfLineTime(1000) + "\x1F"));
    EXPECT_EQ(result.accepted, 1);
    using Lines = std::vector<std::pair<std::string, long long>>;
    if (variant == RunVariant::Writer) {
      // Once, a second after the block can have reached the sign, not a second after it was written.
      EXPECT_EQ(observer.lines, (Lines{{std::string(kMonitorWaiting), 2000}}));
    } else {
      EXPECT_EQ(observer.lines, (Lines{{kOk, 3500}}));  // Panel Scheduler's lines stay as they were
    }
  }
}

TEST(TransmissionRun, EverySilentSliceIsShownWithHowLongTheWaitMayLast) {
  RunTiming timing;
  timing.answerTimeoutMs = 3000;
  timing.sliceMs = 100;
  ScriptedPort port;
  port.Open(kPort);
  port.ReplyAfter(25, "O");
  RecordingObserver observer;
  TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes(BlockOfLineTime(100) + "\x1F"));
  ASSERT_EQ(observer.waits.size(), 25u);
  EXPECT_EQ(observer.waits.front(), (std::pair{0, 3000}));  // the block had just reached the sign
  EXPECT_EQ(observer.waits.back(), (std::pair{2400, 3000}));
}

TEST(TransmissionRun, EachCheckpointHasItsDeadline) {
  // A block of 1000 ms on the line and an answer timeout of 500 ms: the sign must answer by 1.5 s
  // after the block's first byte, at the chosen speed; a resent block gets its time again.
  struct Case {
    const char* name;
    int chosenRate;
    std::vector<std::pair<int, std::string>> replies;  // silent reads of 100 ms after the block arrived, the answer
    int accepted, unanswered, resends;
    long long endsAtMs;  // the port's time when the run ended
  };
  const Case cases[] = {
      {"answered 400 ms after the block arrived", 9600, {{4, "O"}}, 1, 0, 0, 1400},
      {"silent for 500 ms after it arrived", 9600, {{6, "O"}}, 0, 1, 0, 1500},
      {"resent, answered in time again", 9600, {{3, "N"}, {4, "O"}}, 1, 0, 1, 1300 + 1400},
      {"a slower chosen speed gives the block its line time at that speed", 4800, {{14, "O"}}, 1, 0, 0, 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunTiming timing;
    timing.answerTimeoutMs = 500;
    timing.sliceMs = 100;
    timing.lineRate = c.chosenRate;
    ScriptedPort port;
    ASSERT_EQ(port.Open(kPort), 0);
    for (const auto& [silent, answer] : c.replies) port.ReplyAfter(silent, answer);
    TimedLines observer(port);
    const RunResult result = TransmissionRun(port, kPort, RunVariant::Scheduler, observer, timing)
                                 .Stream(Bytes(BlockOfLineTime(1000) + "\x1F"));
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.unanswered, c.unanswered);
    EXPECT_EQ(result.resends, c.resends);
    EXPECT_EQ(observer.Elapsed(), c.endsAtMs);
  }
}

TEST(TransmissionRun, APeerThatDripsStrayBytesCannotHoldACheckpoint) {
  // One stray byte every half second for a minute: the checkpoint still ends 5 s after the block
  // can have reached the sign, as no answer, and the sign was never silent for a second.
  RunTiming timing;
  timing.sliceMs = 100;
  ScriptedPort port;
  port.Open(kPort);
  port.Drip(std::string(120, 'x') + "O", 500);
  TimedLines observer(port);
  const RunResult result =
      TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes(BlockOfLineTime(100) + "\x1F"));
  EXPECT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_EQ(result.unanswered, 1);
  EXPECT_EQ(observer.Elapsed(), 5100);
  using Lines = std::vector<std::pair<std::string, long long>>;
  EXPECT_EQ(observer.lines, (Lines{{"Warning : 1 of 1 checkpoints got no answer from the sign.", 5100}}));
}

TEST(TransmissionRun, StrayBytesBeyondWhatASignSendsMakeItsAnswerNoise) {
  struct Case {
    const char* name;
    std::string whileWriting;  // arrives while the first block is written
    std::vector<std::string> replies;
    RunOutcome outcome;
    int accepted, unanswered, resends;
    std::vector<std::string> lines;  // Panel Writer's
    std::string written;
  };
  const std::string all = kBlock1 + kBlock2 + kTail;
  const std::string noise(kMonitorNoise);
  const Case cases[] = {
      {"two bytes before each answer, as the virtual sign's noise",
       "",
       {"x?O", "x?O"},
       RunOutcome::Completed,
       2,
       0,
       0,
       {},
       all},
      {"sixteen stray bytes are still a sign's answer",
       "",
       {std::string(16, 'x') + "O", "O"},
       RunOutcome::Completed,
       2,
       0,
       0,
       {},
       all},
      {"seventeen make its 'O' noise",
       "",
       {std::string(17, 'x') + "O"},
       RunOutcome::LineNoise,
       0,
       0,
       0,
       {noise},
       kBlock1},
      {"and its 'N' no rejection", "", {std::string(17, 'x') + "N"}, RunOutcome::LineNoise, 0, 0, 0, {noise}, kBlock1},
      {"bytes that came while the block was written count",
       std::string(10, 'x'),
       {std::string(7, 'y') + "O"},
       RunOutcome::LineNoise,
       0,
       0,
       0,
       {DroppedLine(10), noise},
       kBlock1},
      {"an 'O' that came while the block was written is no answer",
       "O",
       {"", "O"},
       RunOutcome::Completed,
       1,
       1,
       0,
       {std::string(kMonitorWaiting), DroppedLine(1), "Warning : 1 of 2 checkpoints got no answer from the sign."},
       all},
      {"an 'N' that came while it was written asks for nothing",
       "N",
       {"O", "O"},
       RunOutcome::Completed,
       2,
       0,
       0,
       {DroppedLine(1)},
       all},
      {"a flood holding every byte",
       std::string(200, 'N') + std::string(200, 'O'),
       {"ON", "O"},
       RunOutcome::LineNoise,
       0,
       0,
       0,
       {DroppedLine(400), noise},
       kBlock1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.Open(kPort);
    port.ArriveWhileWriting(c.whileWriting);
    for (const std::string& reply : c.replies) port.Reply(reply);
    RecordingObserver observer;
    RunTiming timing;
    timing.answerTimeoutMs = 1500;
    const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer, timing).Stream(Bytes(kFile));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.unanswered, c.unanswered);
    EXPECT_EQ(result.resends, c.resends);
    EXPECT_FALSE(result.AllAccepted() && c.outcome == RunOutcome::LineNoise);
    EXPECT_EQ(observer.lines, c.lines);
    EXPECT_EQ(port.Written(), c.written);
    if (c.outcome == RunOutcome::LineNoise) {
      ASSERT_EQ(observer.messages.size(), 1u);
      EXPECT_NE(observer.messages[0].find("noise on the line"), std::string::npos) << observer.messages[0];
    } else {
      EXPECT_TRUE(observer.messages.empty());
    }
  }
  // Panel Scheduler reports the answer's fate first, as for every checkpoint.
  const Streamed scheduler = StreamWith({std::string(17, 'x') + "O"}, RunVariant::Scheduler);
  EXPECT_EQ(scheduler.result.outcome, RunOutcome::LineNoise);
  EXPECT_EQ(scheduler.observer.lines, (std::vector<std::string>{std::string(kMonitorAnswerNoise), noise}));
}

TEST(TransmissionRun, NoAnswerIsTakenBeforeTheBlockCanHaveReachedTheSign) {
  // A block of a second at 9600 bit/s: an 'O' or 'N' that arrives while it is still on its way
  // answers something earlier and is dropped; the sign's own answer after it counts.
  struct Case {
    const char* name;
    std::string early, answer;
    int accepted, unanswered;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a late 'O' of an earlier send, then silence",
       "O",
       "",
       0,
       1,
       {DroppedLine(1), kNone, "Warning : 1 of 1 checkpoints got no answer from the sign."}},
      {"a late 'N', then the sign's 'O'", "N", "O", 1, 0, {DroppedLine(1), kOk}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    port.Open(kPort);
    port.ReplyEarly(c.early, c.answer);
    RecordingObserver observer;
    RunTiming timing;
    timing.answerTimeoutMs = 500;
    const RunResult result = TransmissionRun(port, kPort, RunVariant::Scheduler, observer, timing)
                                 .Stream(Bytes(BlockOfLineTime(1000) + "\x1F"));
    EXPECT_EQ(result.outcome, RunOutcome::Completed);
    EXPECT_EQ(result.accepted, c.accepted);
    EXPECT_EQ(result.unanswered, c.unanswered);
    EXPECT_EQ(result.resends, 0);
    EXPECT_EQ(observer.lines, c.lines);
  }
}

TEST(TransmissionRun, TheClosingCommandsAnswerIsReadOffTheLine) {
  for (const std::string answer : {"O", "N", "x?O", ""}) {
    SCOPED_TRACE(answer);
    ScriptedPort port;
    port.Open(kPort);
    port.Reply("O");
    port.Reply("O");
    port.Reply(answer);
    RecordingObserver observer;
    const auto start = port.Now();
    const RunResult result = TransmissionRun(port, kPort, RunVariant::Writer, observer).Stream(Bytes(kFile));
    // Its answer is not judged, and nothing of it is left for the next send.
    EXPECT_TRUE(result.AllAccepted());
    EXPECT_EQ(result.checkpoints, 2);
    EXPECT_EQ(port.Clear(kPort), 0);
    EXPECT_TRUE(observer.lines.empty());
    // A silent sign costs at most kCommandAnswerWaitMs once the command can have reached it.
    EXPECT_LE(port.Now() - start, std::chrono::milliseconds(kCommandAnswerWaitMs + 150));
  }
}

TEST(TransmissionRun, JunkWithoutAnAnswerIsNoAnswerAndTheRunGoesOn) {
  const Streamed run = StreamWith({std::string(5'000, 'x'), "O"}, RunVariant::Scheduler);
  EXPECT_EQ(run.result.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.result.unanswered, 1);
  EXPECT_EQ(run.result.accepted, 1);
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
  // A checkpoint as the very first byte waits before anything is sent, and nothing can answer it.
  RunTiming timing;
  timing.answerTimeoutMs = 300;
  const Streamed leading = StreamWith({"O"}, RunVariant::Writer, timing,
                                      "\x1F"
                                      "AB");
  EXPECT_EQ(leading.result.unanswered, 1);
  EXPECT_EQ(leading.written, "AB");
}

TEST(UnansweredLine, SaysHowManyOfHowMany) {
  RunResult result;
  result.checkpoints = 3;
  result.unanswered = 2;
  EXPECT_EQ(UnansweredLine(result), "Warning : 2 of 3 checkpoints got no answer from the sign.");
}

}  // namespace
