// Panel Writer's Send and Panel Scheduler's per-message stream over the scripted port.
#include "protocol/writer_transmission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/command_file.h"
#include "protocol/command_stream.h"
#include "tests/support/recording_observer.h"
#include "tests/support/scripted_port.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"

namespace {

// The closing command each Writer run here writes after its last block; BlocksBetweenReads gives
// it a block of its own.
const std::string kClosing = "]!Z00]\"E.  Z]$]$";

struct Sent {
  RunResult result;
  RecordingObserver observer;
};

// Requests use 19200 and the test's folder for the command file; connected false makes the run
// open, configure and close the port itself.
WriterSend RequestIn(const TempFolder& folder, int port = 1, bool connected = false) {
  WriterSend request;
  request.port = port;
  request.baudCode = kBaud19200;
  request.commandFolder = folder.Path();
  request.connected = connected;
  return request;
}

// The bytes written between two waits for an answer, in order.
std::vector<std::string> BlocksBetweenReads(const ScriptedPort& port) {
  // Starts with one empty block; a write after a read opens a new block unless the current one is
  // still empty, so reads before the first write add no empty block, consecutive writes join, and
  // reads after the last write add nothing. Example: write A, read, read, write B, write C, read
  // gives {"A", "BC"}.
  std::vector<std::string> blocks(1);
  bool reading = false;
  for (const ScriptedPort::Call& call : port.Calls()) {
    if (call.op == ScriptedPort::Op::Read) {
      reading = true;
    } else if (call.op == ScriptedPort::Op::Write) {
      if (reading && !blocks.back().empty()) blocks.emplace_back();
      reading = false;
      blocks.back().append(call.bytes.begin(), call.bytes.end());
    }
  }
  return blocks;
}

TEST(SendFromWriter, NotConnectedOpensConfiguresStreamsAndCloses) {
  TempFolder folder;
  ScriptedPort port;
  // A single "O" answers the only checkpoint.
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("Hi", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder, 3), observer);

  EXPECT_TRUE(result.AllAccepted());
  const auto trace = port.Trace();
  ASSERT_GE(trace.size(), 5u);
  EXPECT_EQ(trace[0], "close 3");  // reopened, whatever an earlier user left
  EXPECT_EQ(trace[1], "open 3");
  EXPECT_EQ(trace[2], "configure 3 13 3");
  EXPECT_EQ(trace[3], "clear 3");
  EXPECT_EQ(trace.back(), "close 3");
  EXPECT_FALSE(port.IsOpen(3));
  // The port sees the header block and the closing command only; the \x1F byte after the block
  // stays in the file.
  EXPECT_EQ(port.Written(), "]!Z00]\"AZHi]$]$" + kClosing);
  EXPECT_EQ(observer.lines,
            (std::vector<std::string>{"Action  : Send data...", "FeedBack: Send Over!", "----------------------"}));
  EXPECT_TRUE(observer.messages.empty());
  // The bar ends at 0 with the file's length as its maximum.
  const std::size_t length = std::string("]!Z00]\"AZHi]$]$\x1F").size() + kClosing.size();
  EXPECT_EQ(result.fileBytes, length);
  EXPECT_EQ(observer.progress.back(), std::make_pair(std::size_t{0}, length));
  // The send's own command file went with it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(SendFromWriter, AConnectedRunNeitherOpensNorClosesThePort) {
  TempFolder folder;
  ScriptedPort port;
  // The test opens port 2 itself, so the only open in the trace is its own, and the run must leave
  // the port open.
  ASSERT_EQ(port.Open(2), 0);
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("x", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder, 2, true), observer);

  EXPECT_TRUE(result.AllAccepted());
  const auto trace = port.Trace();
  for (const std::string& call : trace) {
    EXPECT_NE(call.rfind("close", 0), 0u) << call;
    EXPECT_NE(call.rfind("configure", 0), 0u) << call;
  }
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "open 2"), 1);  // the test's own
  EXPECT_TRUE(port.IsOpen(2));
}

TEST(SendFromWriter, AnythingWaitingOnAHeldPortIsClearedBeforeTheStream) {
  TempFolder folder;
  ScriptedPort port;
  ASSERT_EQ(port.Open(1), 0);
  // A modem's reply to the dial command is still unread; its 'N' must not pass for a rejection.
  const std::string dial = "atdt1\r\n";
  port.Write(1, {reinterpret_cast<const std::uint8_t*>(dial.data()), dial.size()});
  port.Reply("\rNO CARRIER\r\n");
  std::uint8_t first = 0;
  ASSERT_EQ(port.Read(1, {&first, 1}), 1);  // the rest, "NO CARRIER", waits in the port
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("x", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder, 1, true), observer);
  // No resend means the 'N' of the leftover text was never read as the sign's answer.
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(result.resends, 0);
  const auto trace = port.Trace();
  // The leftover bytes are cleared, and the very next call sets the timeouts.
  const auto clear = std::find(trace.begin(), trace.end(), "clear 1");
  ASSERT_NE(clear, trace.end());
  EXPECT_EQ((clear + 1)->rfind("timeouts 1", 0), 0u);
}

TEST(SendFromWriter, PicturesInSlotsZeroAndFiveGiveThreeCheckpointsThenTheClosingCommand) {
  TempFolder folder;
  ScriptedPort port;
  // Three answers cover the text block and the two pictures; the closing command comes after the
  // last read, so the port sees four blocks.
  for (int i = 0; i < 3; ++i) port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("AB", {5, 0});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);

  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(result.checkpoints, 3);
  const auto blocks = BlocksBetweenReads(port);
  ASSERT_EQ(blocks.size(), 4u);
  // The text refers to slot 5 first, as the model was given, while the picture blocks go out a
  // before f; only the first 11 bytes of each picture block are checked.
  EXPECT_EQ(blocks[0], "]!Z00]\"AZAB]?Pf]?Pa]$]$");
  EXPECT_EQ(blocks[1].substr(0, 11), std::string("]!Z00]\"Sa\x30\x23"));
  EXPECT_EQ(blocks[2].substr(0, 11), std::string("]!Z00]\"Sf\x30\x23"));
  EXPECT_EQ(blocks[3], kClosing);
}

TEST(SendFromWriter, AClippedPictureIsNotedInTheMonitor) {
  TempFolder folder;
  ScriptedPort port;
  port.Reply("O");
  port.Reply("O");
  RecordingObserver observer;
  auto model = MessageWithPictures("x", {0});
  // Picture bytes 1 and 2 are set to 200 and 8, which the monitor note reports as the picture's
  // size.
  model->Picture(0)[1] = 200;
  model->Picture(0)[2] = 8;
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(observer.lines[1], "Note    : picture a: 200 x 8 (sent as 94 rows)");
}

TEST(SendFromWriter, NAtTheFirstCheckpointResendsFromTheStartMark) {
  TempFolder folder;
  ScriptedPort port;
  // A rejection then an acceptance: the same block goes out twice, then the closing command, three
  // blocks in all.
  port.Reply("N");
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("Z", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);
  EXPECT_TRUE(result.AllAccepted());
  const auto blocks = BlocksBetweenReads(port);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], "]!Z00]\"AZZ]$]$");
  EXPECT_EQ(blocks[1], blocks[0]);
}

TEST(SendFromWriter, SilenceStillEndsWithSendOverButCountsTheUnansweredCheckpoints) {
  TempFolder folder;
  ScriptedPort port;
  RecordingObserver observer;
  // An empty message still makes one checkpoint; with no replies scripted it waits out the 300 ms
  // timeout, yet the run writes the closing command and ends as Completed with a warning.
  const auto model = MessageWithPictures("", {});
  RunTiming timing;
  timing.answerTimeoutMs = 300;
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer, timing);
  EXPECT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_FALSE(result.AllAccepted());
  EXPECT_EQ(result.unanswered, 1);
  EXPECT_EQ(port.Written(), "]!Z00]\"AZ]$]$" + kClosing);
  EXPECT_EQ(observer.lines, (std::vector<std::string>{"Action  : Send data...",
                                                      "Warning : 1 of 1 checkpoints got no answer from the sign.",
                                                      "FeedBack: Send Over!", "----------------------"}));
}

TEST(SendFromWriter, FailuresBeforeTheStream) {
  // Cases cover a command file that cannot be created, with the port held or not, and a port that
  // cannot be opened; '@' in a message stands for the folder path plus a slash.
  struct Case {
    const char* name;
    bool commandFileWritable;
    bool openFails;
    bool connected;
    RunOutcome outcome;
    const char* message;
    std::vector<std::string> trace;
  };
  const Case cases[] = {
      {"command file cannot be written",
       false,
       false,
       false,
       RunOutcome::CommandFileFailed,
       "open system temp file failed!\n@missing/templog-",
       {}},
      {"command file cannot be written while connected",
       false,
       false,
       true,
       RunOutcome::CommandFileFailed,
       "open system temp file failed!\n@missing/templog-",
       {}},
      {"port cannot be opened",
       true,
       true,
       false,
       RunOutcome::OpenFailed,
       "Open com failed!\nscripted open failure",
       {"close 4", "open 4", "close 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ScriptedPort port;
    if (c.openFails) port.FailOpen(4);
    RecordingObserver observer;
    WriterSend request = RequestIn(folder, 4, c.connected);
    // A folder that does not exist makes creating the command file fail.
    if (!c.commandFileWritable) request.commandFolder = folder / "missing";
    const auto model = MessageWithPictures("x", {});
    const RunResult result = SendFromWriter(port, *model, request, observer);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_FALSE(result.AllAccepted());
    // The given text, then the reason on its own line.
    std::string expected = c.message;
    // Example: "@missing/templog-" becomes the folder path followed by "/missing/templog-"; only
    // that prefix of the message is compared.
    if (const auto at = expected.find('@'); at != std::string::npos)
      expected.replace(at, 1, folder.Path().string() + "/");
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0].substr(0, expected.size()), expected);
    // A command file failure leaves an empty trace, held port or not, so the port is never
    // touched; an open failure ends with a close.
    EXPECT_EQ(port.Trace(), c.trace);
    EXPECT_EQ(observer.lines, std::vector<std::string>{"Action  : Send data..."});
    // No command file is left behind after any of these failures.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
}

TEST(SendFromWriter, APortThatFailsMidStreamEndsWithoutSendOver) {
  TempFolder folder;
  ScriptedPort port;
  // The scripted port fails part way through; the run reports a port error, prints no Send Over
  // and leaves the port closed.
  port.VanishAfter(4);
  RecordingObserver observer;
  const auto model = MessageWithPictures("hello", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);
  EXPECT_EQ(result.outcome, RunOutcome::PortFailed);
  EXPECT_EQ(observer.lines,
            (std::vector<std::string>{"Action  : Send data...", "FeedBack: Port error, sending stopped.",
                                      "----------------------"}));
  EXPECT_FALSE(port.IsOpen(1));
}

// A command file holding bytes, as a send would have prepared it.
CommandFile CommandFileOf(const TempFolder& folder, std::string_view bytes) {
  // Creates a command file in the folder and replaces its contents with the given bytes, checking
  // both steps with non-fatal expectations.
  auto file = CommandFile::Create(folder.Path());
  EXPECT_TRUE(file.Ok());
  EXPECT_TRUE(file->Replace(Bytes(bytes)).Ok());
  return std::move(*file);
}

TEST(StreamCommandFile, TheSchedulerVariantReopensClearsAndReportsEveryAnswer) {
  TempFolder folder;
  // Two blocks, each ending in the \x1F byte, make two checkpoints.
  const CommandFile file = CommandFileOf(folder, "]!Z01]\"A%ab]$]$\x1F]!Z01]\"S}x]$]$\x1F");
  ScriptedPort port;
  // A rejection and an acceptance for the first checkpoint, then an empty reply that leaves the
  // second unanswered.
  port.Reply("N");
  port.Reply("O");
  port.Reply("");
  RecordingObserver observer;
  // The scheduler variant reopens the port like the Writer's unconnected run and prints a line per
  // answer, with no Action or FeedBack lines.
  const RunResult result = StreamCommandFile(port, file, {2, kBaud9600}, RunVariant::Scheduler, observer);
  EXPECT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_EQ(result.unanswered, 1);
  const auto trace = port.Trace();
  ASSERT_GE(trace.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4),
            (std::vector<std::string>{"close 2", "open 2", "configure 2 12 3", "clear 2"}));
  EXPECT_EQ(trace.back(), "close 2");
  EXPECT_EQ(observer.lines, (std::vector<std::string>{" Receive return.......ERROR!!!", " Send again..................",
                                                      " Receive return.......OK", " Receive back.........NONE",
                                                      "Warning : 1 of 2 checkpoints got no answer from the sign."}));
  // The bar keeps its last position.
  EXPECT_NE(observer.progress.back().first, 0u);
}

TEST(StreamCommandFile, FailuresBeforeTheStreamCloseThePortAndSayWhy) {
  TempFolder folder;
  const CommandFile file = CommandFileOf(folder, "]!Z01]\"A%ab]$]$\x1F");
  {
    ScriptedPort port;
    port.FailOpen(1);
    RecordingObserver observer;
    const RunResult result = StreamCommandFile(port, file, {1, kBaud9600}, RunVariant::Scheduler, observer);
    EXPECT_EQ(result.outcome, RunOutcome::OpenFailed);
    EXPECT_EQ(observer.messages, std::vector<std::string>{"Open com failed!\nscripted open failure"});
    EXPECT_EQ(port.Trace(), (std::vector<std::string>{"close 1", "open 1", "close 1"}));
  }
  {
    // A line that cannot be configured is no line to stream on.
    ScriptedPort port;
    RecordingObserver observer;
    // Baud code 99 cannot be configured, so the run fails as a port error before writing anything,
    // with the port closed and the reason given in parentheses.
    const RunResult result = StreamCommandFile(port, file, {1, 99}, RunVariant::Writer, observer);
    EXPECT_EQ(result.outcome, RunOutcome::PortFailed);
    EXPECT_EQ(observer.lines, std::vector<std::string>{"FeedBack: Port error, sending stopped."});
    ASSERT_EQ(observer.messages.size(), 1u);
    EXPECT_EQ(observer.messages[0].rfind("Sending stopped: the serial port failed (", 0), 0u) << observer.messages[0];
    EXPECT_FALSE(port.IsOpen(1));
    EXPECT_TRUE(port.Written().empty());
  }
}

}  // namespace
