// Panel Writer's Send and Panel Scheduler's per-message stream over the scripted port.
#include "protocol/writer_transmission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/command_file.h"
#include "protocol/site_transmission.h"
#include "tests/support/scripted_port.h"
#include "tests/support/temp_folder.h"
#include "tests/transport/recording_observer.h"
#include "tests/transport/test_messages.h"

namespace {

// The closing command that ends every Writer send; it follows the last checkpoint without a wait
// of its own, so a message of one text block needs only one queued reply.
const std::string kClosing = "]!Z00]\"E.  Z]$]$";

struct Sent {
  RunResult result;
  RecordingObserver observer;
};

// Builds a send on the given port with the 19200 baud code and the command file in the folder;
// connected false makes SendFromWriter open, configure and close the port itself, while true means
// the caller already holds it open.
WriterSend RequestIn(const TempFolder& folder, int port = 1, bool connected = false) {
  WriterSend request;
  request.port = port;
  request.baudCode = kBaud19200;
  request.commandFile = folder / "templog.dat";
  request.connected = connected;
  return request;
}

// The bytes written between two waits for an answer, in order.
std::vector<std::string> BlocksBetweenReads(const ScriptedPort& port) {
  // Starts with one empty block so the bytes written before the first read land in blocks[0].
  std::vector<std::string> blocks(1);
  bool reading = false;
  for (const ScriptedPort::Call& call : port.Calls()) {
    if (call.op == ScriptedPort::Op::Read) {
      // Several reads in a row (silent slices at one checkpoint) count as one wait, since only the
      // next write after them opens a new block.
      reading = true;
    } else if (call.op == ScriptedPort::Op::Write) {
      // A file with n checkpoints therefore yields n + 1 blocks, the last being the bytes after
      // the final wait, e.g. 3 checkpoints give 4 blocks ending with kClosing.
      if (reading) blocks.emplace_back();
      reading = false;
      blocks.back().append(call.bytes.begin(), call.bytes.end());
    }
  }
  return blocks;
}

TEST(SendFromWriter, NotConnectedOpensConfiguresStreamsAndCloses) {
  TempFolder folder;
  ScriptedPort port;
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("Hi", {});
  // Port 3 was never opened by the test, so the open, configure and clear at the head of the trace
  // all come from SendFromWriter.
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder, 3), observer);

  EXPECT_TRUE(result.AllAccepted());
  const auto trace = port.Trace();
  ASSERT_GE(trace.size(), 5u);
  EXPECT_EQ(trace[0], "open 3");
  EXPECT_EQ(trace[1], "configure 3 13 3");
  EXPECT_EQ(trace[2], "clear 3");
  EXPECT_EQ(trace.back(), "close 3");
  EXPECT_FALSE(port.IsOpen(3));
  EXPECT_EQ(port.Written(), "]!Z00]\"AZHi]$]$" + kClosing);
  EXPECT_EQ(observer.lines,
            (std::vector<std::string>{"Action  : Send data...", "FeedBack: Send Over!", "----------------------"}));
  EXPECT_TRUE(observer.messages.empty());
  // The bar ends at 0 with the file's length as its maximum.
  const std::size_t length = std::filesystem::file_size(folder / "templog.dat");
  // After Send Over the bar is reset to 0 while keeping the file's length as its maximum; the site
  // stream below instead leaves it at its last position.
  EXPECT_EQ(observer.progress.back(), std::make_pair(std::size_t{0}, length));
}

TEST(SendFromWriter, AConnectedRunNeitherOpensNorClosesThePort) {
  TempFolder folder;
  ScriptedPort port;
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
  // The one "open 2" is the test's own call above, so SendFromWriter added no open, configure or
  // close of its own.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "open 2"), 1);  // the test's own
  EXPECT_TRUE(port.IsOpen(2));
}

TEST(SendFromWriter, AnythingWaitingOnAHeldPortIsClearedBeforeTheStream) {
  TempFolder folder;
  ScriptedPort port;
  ASSERT_EQ(port.Open(1), 0);
  // A modem's reply to the dial command is still unread; its 'N' must not pass for a rejection.
  const std::string dial = "atdt1\r\n";
  // Simulates a dialled modem: the dial command goes out and its reply is queued.
  port.Write(1, {reinterpret_cast<const std::uint8_t*>(dial.data()), dial.size()});
  port.Reply("\rNO CARRIER\r\n");
  std::uint8_t first = 0;
  // Reading only the leading byte leaves "NO CARRIER" buffered; its 'N' would be taken as a
  // rejection at the first checkpoint if the port were not cleared, which is why resends must stay
  // 0.
  ASSERT_EQ(port.Read(1, {&first, 1}), 1);  // the rest, "NO CARRIER", waits in the port
  // The sign's real answer to the one checkpoint, queued after the leftover modem text.
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("x", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder, 1, true), observer);
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(result.resends, 0);
  const auto trace = port.Trace();
  const auto clear = std::find(trace.begin(), trace.end(), "clear 1");
  ASSERT_NE(clear, trace.end());
  // The clear must come right before the timeouts are set, so the stream starts only after the
  // stale bytes are gone.
  EXPECT_EQ((clear + 1)->rfind("timeouts 1", 0), 0u);
}

TEST(SendFromWriter, PicturesInSlotsZeroAndFiveGiveThreeCheckpointsThenTheClosingCommand) {
  TempFolder folder;
  ScriptedPort port;
  for (int i = 0; i < 3; ++i) port.Reply("O");
  RecordingObserver observer;
  // Pictures in slots 5 and 0 give a text block that refers to both, then one picture block each,
  // each with its own checkpoint, then the closing command.
  const auto model = MessageWithPictures("AB", {5, 0});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);

  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(result.checkpoints, 3);
  const auto blocks = BlocksBetweenReads(port);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0], "]!Z00]\"AZAB]?Pf]?Pa]$]$");
  // Only the first 11 bytes of a picture block are compared, since the picture data follows them.
  EXPECT_EQ(blocks[1].substr(0, 11), std::string("]!Z00]\"Sa\x30\x23"));
  EXPECT_EQ(blocks[2].substr(0, 11), std::string("]!Z00]\"Sf\x30\x23"));
  EXPECT_EQ(blocks[3], kClosing);
}

TEST(SendFromWriter, NAtTheFirstCheckpointResendsFromTheStartMark) {
  TempFolder folder;
  ScriptedPort port;
  port.Reply("N");
  port.Reply("O");
  RecordingObserver observer;
  const auto model = MessageWithPictures("Z", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);
  EXPECT_TRUE(result.AllAccepted());
  const auto blocks = BlocksBetweenReads(port);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], "]!Z00]\"AZZ]$]$");
  // The 'N' makes the same block go out again byte for byte, so the three blocks are the original,
  // its resend and the closing command.
  EXPECT_EQ(blocks[1], blocks[0]);
}

TEST(SendFromWriter, SilenceStillEndsWithSendOverButCountsTheUnansweredCheckpoints) {
  TempFolder folder;
  ScriptedPort port;
  RecordingObserver observer;
  const auto model = MessageWithPictures("", {});
  RunTiming timing;
  // No reply is queued, so the shortened timeout just keeps the silent wait at the one checkpoint
  // brief.
  timing.answerTimeoutMs = 300;
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer, timing);
  EXPECT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_FALSE(result.AllAccepted());
  EXPECT_EQ(result.unanswered, 1);
  EXPECT_EQ(port.Written(), "]!Z00]\"AZ]$]$" + kClosing);
  // Silence is not a failure: the unanswered warning comes before Send Over and the run still
  // counts as Completed.
  EXPECT_EQ(observer.lines, (std::vector<std::string>{"Action  : Send data...",
                                                      "Warning : 1 of 1 checkpoints got no answer from the sign.",
                                                      "FeedBack: Send Over!", "----------------------"}));
}

TEST(SendFromWriter, FailuresBeforeTheStream) {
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
       "open system temp file failed!",
       {}},
      {"command file cannot be written while connected",
       false,
       false,
       true,
       RunOutcome::CommandFileFailed,
       "open system temp file failed!",
       {}},
      {"port cannot be opened", true, true, false, RunOutcome::OpenFailed, "Open com failed!", {"open 4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ScriptedPort port;
    if (c.openFails) port.FailOpen(4);
    RecordingObserver observer;
    WriterSend request = RequestIn(folder, 4, c.connected);
    // A path inside a folder that does not exist, so writing the command file fails.
    if (!c.commandFileWritable) request.commandFile = folder / "missing" / "templog.dat";
    const auto model = MessageWithPictures("x", {});
    const RunResult result = SendFromWriter(port, *model, request, observer);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_FALSE(result.AllAccepted());
    EXPECT_EQ(observer.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(port.Trace(), c.trace);
    // Each failure before the stream leaves only the action line: no FeedBack and no separator.
    EXPECT_EQ(observer.lines, std::vector<std::string>{"Action  : Send data..."});
    // The command file is written before the port is tried.
    EXPECT_EQ(std::filesystem::exists(folder / "templog.dat"), c.commandFileWritable);
  }
}

TEST(SendFromWriter, APortThatFailsMidStreamEndsWithoutSendOver) {
  TempFolder folder;
  ScriptedPort port;
  // The device vanishes after 4 bytes, in the middle of the first block, before any checkpoint is
  // reached.
  port.VanishAfter(4);
  RecordingObserver observer;
  const auto model = MessageWithPictures("hello", {});
  const RunResult result = SendFromWriter(port, *model, RequestIn(folder), observer);
  EXPECT_EQ(result.outcome, RunOutcome::PortFailed);
  EXPECT_EQ(observer.lines,
            (std::vector<std::string>{"Action  : Send data...", "FeedBack: Port error, sending stopped.",
                                      "----------------------"}));
  // A port opened by SendFromWriter is closed again even when the stream fails.
  EXPECT_FALSE(port.IsOpen(1));
}

TEST(SendSiteCommandFile, ReopensClearsAndReportsEveryAnswer) {
  TempFolder folder;
  const auto path = folder / "templog.dat";
  // Two blocks, each ending at a checkpoint: the N, O replies resend and then accept the first,
  // and the empty reply leaves the second unanswered.
  ASSERT_TRUE(WriteCommandFile(path, Bytes("]!Z01]\"A%ab]$]$\x1F]!Z01]\"S}x]$]$\x1F")));
  ScriptedPort port;
  port.Reply("N");
  port.Reply("O");
  port.Reply("");
  RecordingObserver observer;
  const RunResult result = SendSiteCommandFile(port, 2, path, observer);
  EXPECT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_EQ(result.unanswered, 1);
  const auto trace = port.Trace();
  ASSERT_GE(trace.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + 4),
            (std::vector<std::string>{"close 2", "open 2", "configure 2 12 3", "clear 2"}));
  EXPECT_EQ(trace.back(), "close 2");
  // Unlike the Writer, the site stream reports every answer and resend in its own wording.
  EXPECT_EQ(observer.lines, (std::vector<std::string>{" Receive return.......ERROR!!!", " Send again..................",
                                                      " Receive return.......OK", " Receive back.........NONE",
                                                      "Warning : 1 of 2 checkpoints got no answer from the sign."}));
  // The bar keeps its last position.
  EXPECT_NE(observer.progress.back().first, 0u);
}

TEST(SendSiteCommandFile, FailuresCloseThePort) {
  TempFolder folder;
  {
    ScriptedPort port;
    port.FailOpen(1);
    RecordingObserver observer;
    const RunResult result = SendSiteCommandFile(port, 1, folder / "templog.dat", observer);
    EXPECT_EQ(result.outcome, RunOutcome::OpenFailed);
    EXPECT_EQ(observer.messages, std::vector<std::string>{"Open com failed!"});
    // The port is closed both before the open and after it fails.
    EXPECT_EQ(port.Trace(), (std::vector<std::string>{"close 1", "open 1", "close 1"}));
  }
  {
    ScriptedPort port;
    RecordingObserver observer;
    const RunResult result = SendSiteCommandFile(port, 1, folder / "absent.dat", observer);
    EXPECT_EQ(result.outcome, RunOutcome::ReadBackFailed);
    EXPECT_EQ(observer.messages, std::vector<std::string>{"Open send temp file failed!"});
    EXPECT_EQ(port.Trace().back(), "close 1");
    EXPECT_FALSE(port.IsOpen(1));
    // A missing command file stops the run before any byte is written, and the port is still left
    // closed.
    EXPECT_TRUE(port.Written().empty());
  }
}

}  // namespace
