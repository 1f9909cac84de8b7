// Hostile lines replayed against signctl: a peer that floods, one that drips, late answers on a
// paced pseudo-terminal and behind Debian's ser2net, and ser2net's greeting.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "model/message_file.h"
#include "protocol/answer_wait.h"
#include "protocol/quiet_window.h"
#include "protocol/transmission_run.h"
#include "tests/protocol/hostile_peer.h"
#include "tests/protocol/ser2net_server.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"
#include "tools/virtualsign/child_process.h"

namespace {

using namespace std::chrono_literals;

bool Holds(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A sign of address Z01 answers the first command; a send to Z02, which it ignores, follows at
// once and must meet silence, not an answer left on the line.
struct FirstCommand {
  const char* name;
  std::vector<std::string> args;  // signctl's, after which the port or --home follows
  bool byHome;                    // the port is COM1 of the home folder's comports.ini
};

std::vector<FirstCommand> FirstCommands(const std::string& message) {
  return {
      {"a send, whose closing command is answered", {"send", message, "--sign-id", "01"}, false},
      {"set-time, three commands each answered", {"set-time", "--target", "Z01", "--at", "2025-03-05 14:07"}, true},
      {"clear-memory", {"clear-memory", "--target", "Z01", "--yes"}, true},
  };
}

class HostileLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One checkpoint, then the closing command.
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Hi", {}), message_));
  }
  std::unique_ptr<VirtualSignProcess> StartSign(std::vector<std::string> args) {
    args.insert(args.end(), {"--log", log_.string()});
    auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
    EXPECT_TRUE(started.Ok()) << started.Reason();
    return started ? std::move(*started) : nullptr;
  }
  // The sign's answers so far, as its log tells (it logs an answer before sending it).
  int AnswersLogged() const {
    std::ifstream log(log_);
    int answers = 0;
    for (std::string line; std::getline(log, line);) answers += Holds(line, "\"event\":\"answer\"") ? 1 : 0;
    return answers;
  }
  // COM1 leads to address, for the commands that take their port from the home folder.
  void MapComOne(const std::string& address) const { std::ofstream(folder_ / "comports.ini") << "COM1=" << address; }
  Outcome SendTo(const std::string& address, const std::string& signId, const std::string& timeoutMs) const {
    return Signctl({"send", message_.string(), "--port", address, "--sign-id", signId, "--timeout", timeoutMs});
  }
  // Runs each first command on the line at address, then the send that the sign ignores.
  void FirstThenIgnoredSend(const std::string& address) {
    MapComOne(address);
    for (const FirstCommand& first : FirstCommands(message_.string())) {
      SCOPED_TRACE(first.name);
      std::vector<std::string> args = first.args;
      args.insert(args.end(), {first.byHome ? "--home" : "--port", first.byHome ? folder_.Path().string() : address});
      const Outcome answered = Signctl(args);
      ASSERT_EQ(answered.status, 0) << answered.err << answered.out;
      const Outcome ignored = SendTo(address, "02", "500");
      EXPECT_EQ(ignored.status, 1) << ignored.out;
      EXPECT_EQ(ignored.err, "signctl send: 1 of 1 checkpoints got no answer from the sign\n") << ignored.out;
    }
  }

  TempFolder folder_;
  TempFolder runtime_;
  RuntimeDir runtimeScope_{runtime_.Path()};
  std::filesystem::path message_ = folder_ / "hi.msg";
  std::filesystem::path log_ = folder_ / "sign.log";
};

class HostilePeerTest : public HostileLineTest, public ::testing::WithParamInterface<SignLine> {};

TEST_P(HostilePeerTest, APeerThatFloodsTheLineGetsNoSuccess) {
  HostilePeer peer(GetParam(), FloodScript());
  const Outcome run = SendTo(peer.Address(), "00", "1000");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_FALSE(Holds(run.out, "Send Over!")) << run.out;
  EXPECT_TRUE(Holds(run.out, kMonitorNoise)) << run.out;
  EXPECT_TRUE(Holds(run.err, "signctl send: Sending stopped: noise on the line: ")) << run.err;
}

TEST_P(HostilePeerTest, APeerThatDripsStrayBytesCannotHoldASend) {
  // A stray byte every 200 ms for half a minute, then an 'O' that comes long after the deadline.
  HostilePeer peer(GetParam(), DripScript(200ms, 30s));
  const Outcome run = SendTo(peer.Address(), "00", "1000");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(run.err, "signctl send: 1 of 1 checkpoints got no answer from the sign\n");
  EXPECT_FALSE(Holds(run.out, kMonitorWaiting)) << "the peer was never silent for a second:\n" << run.out;
}

INSTANTIATE_OVER_SIGN_LINES(HostilePeerTest);

TEST_F(HostileLineTest, LateAnswersOnAPacedPseudoTerminalAreNoAnswersToTheNextSend) {
  // The sign reads at 600 bit/s: its answers come well after the program has written its last byte.
  const auto sign = StartSign({"--address", "Z01", "--pace", "600"});
  ASSERT_NE(sign, nullptr);
  FirstThenIgnoredSend(sign->DevicePath());
}

class Ser2netTest : public HostileLineTest {
 protected:
  void SetUp() override {
    HostileLineTest::SetUp();
    if (!std::filesystem::exists(kSer2netProgram)) GTEST_SKIP() << kSer2netProgram << " is not installed";
  }
  // ser2net in front of a virtual sign with args on a pseudo-terminal.
  void StartServedSign(const std::vector<std::string>& args) {
    sign_ = StartSign(args);
    ASSERT_NE(sign_, nullptr);
    auto server = Ser2netServer::Start(folder_.Path(), sign_->DevicePath());
    ASSERT_TRUE(server.Ok()) << server.Reason();
    server_ = std::move(*server);
  }

  std::unique_ptr<VirtualSignProcess> sign_;
  std::unique_ptr<Ser2netServer> server_;
};

TEST_F(Ser2netTest, LateAnswersDoNotPassToTheNextConnection) {
  // ser2net keeps what the sign sends between connections for the next one.
  ASSERT_NO_FATAL_FAILURE(StartServedSign({"--address", "Z01"}));
  FirstThenIgnoredSend(server_->Address());
}

TEST_F(Ser2netTest, AnAnswerHeldSinceTheLastConnectionIsDiscardedBeforeTheFirstWrite) {
  // The sign takes 800 ms to complete a command of one end mark: longer than the program waits for
  // the answer to a clock command, so the last one comes after set-time has closed its connection.
  ASSERT_NO_FATAL_FAILURE(StartServedSign({"--address", "Z01", "--settle", "800"}));
  MapComOne(server_->Address());
  const Outcome time = Signctl({"set-time", "--target", "Z01", "--home", folder_.Path().string()});
  ASSERT_EQ(time.status, 0) << time.err;
  for (int waited = 0; AnswersLogged() < 3 && waited < 100; ++waited) std::this_thread::sleep_for(50ms);
  ASSERT_EQ(AnswersLogged(), 3);
  const Outcome ignored = SendTo(server_->Address(), "02", "500");
  EXPECT_EQ(ignored.status, 1) << ignored.out;
  EXPECT_EQ(ignored.err, "signctl send: 1 of 1 checkpoints got no answer from the sign\n") << ignored.out;
}

TEST_F(Ser2netTest, TheServersGreetingIsNoAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartServedSign({}));
  const std::string address = server_->Address();
  // Detect finds the sign behind the greeting, and says what it discarded.
  const auto map = folder_ / "map.ini";
  std::ofstream(map) << "COM1=" << address << "\nCOM2=" << (folder_ / "none").string()
                     << "\nCOM3=" << (folder_ / "none").string() << "\nCOM4=" << (folder_ / "none").string() << "\n";
  const Outcome detect = Signctl({"detect", "--comports", map.string()});
  EXPECT_EQ(detect.status, 0) << detect.err;
  EXPECT_TRUE(Holds(detect.out, "  1.TEST COM1.........\nNote    : ")) << detect.out;
  EXPECT_TRUE(
      Holds(detect.out, " bytes the line sent before the first write were discarded.\n           FOUND SIGN \n"))
      << detect.out;

  const Outcome send = SendTo(address, "00", "2000");
  EXPECT_EQ(send.status, 0) << send.out << send.err;
  EXPECT_TRUE(Holds(send.out, "FeedBack: Send Over!")) << send.out;
}

TEST_F(Ser2netTest, ASilentSignBehindTheGreetingGivesNoSuccess) {
  ASSERT_NO_FATAL_FAILURE(StartServedSign({"--silent"}));
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const Outcome send = SendTo(server_->Address(), "00", "300");
    EXPECT_EQ(send.status, 1) << send.out;
    EXPECT_EQ(send.err, "signctl send: 1 of 1 checkpoints got no answer from the sign\n") << send.out;
  }
}

}  // namespace
