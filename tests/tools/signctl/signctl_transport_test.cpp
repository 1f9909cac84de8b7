// signctl send and signctl detect against virtual signs on pseudo-terminals and loopback TCP.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"
#include "tests/support/virtual_sign_fixture.h"

// Passed to posix_spawn so each spawned signctl gets the test's own environment.
extern char** environ;

namespace {

class SignctlSend : public VirtualSignLineTest {
 protected:
  void SetUp() override {
    // Every test of this suite sends the same message, "Hello" with one picture, saved once per
    // test in the fixture's folder.
    message_ = (folder_ / "hello.msg").string();
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Hello", {1}), message_));
  }
  // Tests running side by side must not share the user's one command file.
  TempFolder runtime_;
  // Built after runtime_, whose path it takes, because members are built in declaration order.
  RuntimeDir runtimeScope_{runtime_.Path()};
  std::string message_;
};

TEST_P(SignctlSend, EveryCheckpointAnsweredExitsZero) {
  VirtualSignProcess* sign = StartSign({"--address", "Z2A"});
  ASSERT_NE(sign, nullptr);
  // --sign-id 2A together with the sign's address Z2A checks that the two hex digits end up in the
  // address the sign sees.
  const Outcome run = Signctl({"send", message_, "--port", sign->DevicePath(), "--baud", "38400", "--sign-id", "2A"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Action  : Send data...\nFeedBack: Send Over!\n----------------------\n");
  EXPECT_EQ(run.err, "");  // no progress bar when standard error is no terminal
  ASSERT_EQ(port_.Open(1), 0);
  // The log is read only after this step, so the command check below sees what the sign wrote.
  ASSERT_TRUE(SignHasCaughtUp());
  EXPECT_NE(LogText().find("\"address\":\"Z2A\",\"letter\":\"S\",\"label\":\"b\""), std::string::npos);
}

TEST_P(SignctlSend, FailuresExitOneWithAClearLine) {
  struct Case {
    const char* name;
    std::vector<std::string> signArgs;
    std::vector<std::string> extraArgs;
    std::string errLine;
    std::string lastOut;
  };
  const Case cases[] = {
      {"a silent sign",
       {"--silent"},
       {"--timeout", "200"},
       "signctl send: 2 of 2 checkpoints got no answer from the sign\n",
       "----------------------\n"},
      {"a sign that rejects everything",
       {"--nak", "100000"},
       {},
       "signctl send: Sending stopped: the sign rejected the same block 11 times in a row. Check the Sign ID and the "
       "line.\n",
       "----------------------\n"},
      {"a sign that hangs up", {"--hangup-after", "20"}, {"--timeout", "3000"}, "", "----------------------\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's sign is dropped first, so each case talks only to the sign it starts.
    signs_.clear();
    VirtualSignProcess* sign = StartSign(c.signArgs);
    ASSERT_NE(sign, nullptr);
    std::vector<std::string> args{"send", message_, "--port", sign->DevicePath()};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const Outcome run = Signctl(args);
    EXPECT_EQ(run.status, 1);
    if (c.errLine.empty()) {
      // The port's own reason names the device.
      EXPECT_NE(run.err.find("(" + sign->DevicePath() + ": "), std::string::npos) << run.err;
    }
    // Only the tail of the output is compared. With err of 50 characters and errLine of 30,
    // substr(20) keeps the last 30. min keeps the start from going below 0 when the output is
    // shorter, and an empty errLine compares an empty tail, which always matches.
    EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), c.errLine.size())), c.errLine) << run.err;
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), c.lastOut.size())), c.lastOut) << run.out;
  }
}

// The sign reads every ']' as the start of a command, so a text holding one would arrive as another message.
TEST_P(SignctlSend, AMessageHoldingABracketIsRefusedBeforeAnyByte) {
  const std::string sale = (folder_ / "sale.msg").string();
  ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("Sale ]$ now", {}), sale));
  VirtualSignProcess* sign = StartSign({});
  ASSERT_NE(sign, nullptr);
  // In "Sale ]$ now" the ']' is character 6, counted from 1: S, a, l, e, space, ].
  const std::string reason =
      "Character 6 of the message is ']', which the sign reads as the start of a command; the sign cannot show it.\n";
  const Outcome send = Signctl({"send", sale, "--port", sign->DevicePath()});
  EXPECT_EQ(send.status, 1);
  EXPECT_EQ(send.err, "signctl send: " + reason);
  const std::string out = (folder_ / "sale.out").string();
  // encode must refuse the same text with the same reason, and write no output file.
  const Outcome encode = Signctl({"encode", sale, "-o", out});
  EXPECT_EQ(encode.status, 1);
  EXPECT_EQ(encode.err, "signctl encode: " + reason);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(LogText().find("\"event\":\"command\""), std::string::npos) << LogText();
}

TEST_P(SignctlSend, UsageAndPortErrors) {
  struct Case {
    std::vector<std::string> extraArgs;
    int status;
    std::string err;
  };
  const std::string missing = (folder_ / "no-such-tty").string();
  const Case cases[] = {
      {{"--baud", "2400"}, 2, "--baud takes 4800, 9600, 19200 or 38400, not '2400'"},
      {{"--port", "5"}, 2, "--port takes 1..4, a device path starting with '/' or tcp://HOST:PORT, not '5'"},
      {{"--port", "tcp://[::1]:0"}, 2, "--port: the port of tcp://[::1]:0 must be 1..65535"},
      {{"--timeout", "0"}, 2, "--timeout takes milliseconds from 1 to 600000, not '0'"},
      {{"--sign-id", "G0"}, 2, "--sign-id takes two hexadecimal digits"},
      {{"--port", missing}, 1, "signctl send: Open com failed!\nsignctl send: " + missing + ": cannot open"},
      {{"--comports", missing}, 1, "signctl send: " + missing},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"send", message_};
    args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
    const Outcome run = Signctl(args);
    EXPECT_EQ(run.status, c.status) << c.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  // An absent message file fails before the port is touched, so nothing is printed on standard
  // output.
  const Outcome notAMessage = Signctl({"send", (folder_ / "absent.msg").string(), "--port", missing});
  EXPECT_EQ(notAMessage.status, 1);
  EXPECT_EQ(notAMessage.out, "");  // nothing was tried
}

// Runs the signctl program with args, its output thrown away; its process id.
pid_t SpawnSignctl(const std::vector<std::string>& args) {
  std::vector<std::string> argv{std::string(PANEL_BIN_DIR) + "/signctl"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers are taken only after argv is complete, since a later insert could move the
  // strings. They point into argv, which outlives the spawn call.
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output and errors of the child go to /dev/null, so two children running at once do not mix
  // text into the test's output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // -1 stands for a failed spawn, and ExitStatusOf turns it into -1 too.
  return spawned == 0 ? pid : -1;
}

int ExitStatusOf(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by a signal is reported as 128 plus the signal number, as shells do: SIGKILL
  // (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(VirtualSignTest, TwoSendsAtOnceEachDeliverTheirOwnMessage) {
  // Both programs make their command files in one runtime folder, as one user's programs do.
  TempFolder runtime;
  RuntimeDir scope(runtime.Path());
  VirtualSignProcess* first = StartSign({});
  // The second sign writes its own state file, so the two messages can be told apart. The first
  // keeps the fixture's state.json.
  VirtualSignProcess* second = StartSign({"--state", (folder_ / "second.json").string()}, 2);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  const auto stateOf = [this](const char* name) {
    const auto bytes = ReadBytes(folder_ / name);
    return std::string(bytes.begin(), bytes.end());
  };
  // Twenty rounds give concurrent sends many chances to collide in the shared runtime folder.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string textA = "first message " + std::to_string(round);
    const std::string textB = "second message " + std::to_string(round);
    const auto fileA = folder_ / "a.msg";
    const auto fileB = folder_ / "b.msg";
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures(textA, {}), fileA));
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures(textB, {2}), fileB));
    const pid_t a = SpawnSignctl({"send", fileA.string(), "--port", first->DevicePath()});
    const pid_t b = SpawnSignctl({"send", fileB.string(), "--port", second->DevicePath()});
    // The two children are waited for only after both are spawned, so the two sends overlap.
    EXPECT_EQ(ExitStatusOf(a), 0);
    EXPECT_EQ(ExitStatusOf(b), 0);
    // The state is written before the sign answers, so an exit status of 0 means it is there.
    EXPECT_NE(stateOf("state.json").find("\"text\":\"" + textA + "\""), std::string::npos);
    // The second message has a picture, so its text carries a picture call after it.
    EXPECT_NE(stateOf("second.json").find("\"text\":\"" + textB + "]?Pc\""), std::string::npos);
  }
  // After all rounds the panelsign folder in the shared runtime folder is empty.
  EXPECT_TRUE(std::filesystem::is_empty(runtime / "panelsign"));
}

using SignctlDetect = VirtualSignLineTest;

TEST_P(SignctlDetect, ProbesThePortsOfTheGivenMapAndSaysWhereEachLeads) {
  VirtualSignProcess* sign = StartSign({"--register", folder_.Path().string(), "--com", "2"}, 2);
  VirtualSignProcess* modem = StartSign({"--modem", "--register", folder_.Path().string(), "--com", "4"}, 4);
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(modem, nullptr);
  // COM1 and COM3 point nowhere, so that no real port of the machine is touched.
  const auto map = folder_ / "comports.ini";
  const auto text = ReadBytes(map);
  // COM1 and COM3 are prepended to the map the signs registered in, so detect probes four ports in
  // order.
  WriteBytes(map, Bytes("COM1=" + (folder_ / "none1").string() + "\nCOM3=" + (folder_ / "none3").string() + "\n" +
                        std::string(text.begin(), text.end())));

  const Outcome run = Signctl({"detect", "--comports", map.string()});
  // Ports that cannot open still leave the exit status at 0, because they are reported in the
  // probe output.
  EXPECT_EQ(run.status, 0) << run.err;
  // Each port that cannot be opened gets an indented line with the device path and the system's
  // reason.
  const std::string none1 = "           " + (folder_ / "none1").string() + ": cannot open: No such file or directory\n";
  const std::string none3 = "           " + (folder_ / "none3").string() + ": cannot open: No such file or directory\n";
  EXPECT_EQ(run.out, "COM1: " + (folder_ / "none1").string() + "\nCOM2: " + sign->DevicePath() +
                         "\nCOM3: " + (folder_ / "none3").string() + "\nCOM4: " + modem->DevicePath() + "\n" +
                         "----------------------\nCom Detect in 9600BPS:\n  1.TEST COM1.........\n" + none1 +
                         "  2.TEST COM2.........\n           FOUND SIGN \n  3.TEST COM3.........\n" + none3 +
                         "  4.TEST COM4.........\n           FOUND MODEM\n----------------------\n");
  EXPECT_EQ(run.err, "");

  // An extra argument is a usage error (2). A comports file that does not exist is a runtime
  // failure (1) that names the file.
  EXPECT_EQ(Signctl({"detect", "extra"}).status, 2);
  const Outcome bad = Signctl({"detect", "--comports", (folder_ / "absent.ini").string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("absent.ini"), std::string::npos) << bad.err;
}

// Both suites run once for each kind of sign line, pseudo-terminal and TCP.
INSTANTIATE_OVER_SIGN_LINES(SignctlSend);
INSTANTIATE_OVER_SIGN_LINES(SignctlDetect);

}  // namespace
