// Runs, probes and dials over real pseudo-terminals and loopback TCP against the virtualsign program.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocol/com_ports.h"
#include "protocol/comm_connection.h"
#include "protocol/port_probe.h"
#include "protocol/writer_transmission.h"
#include "tests/support/recording_observer.h"
#include "tests/support/test_messages.h"
#include "tests/support/virtual_sign_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts matches whose starts may overlap, because each search resumes one character past the
// previous match's start rather than past its end; for example "aaa" holds "aa" twice.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Tests that stream a whole message to a started sign; they share one recording observer and one
// timing set, which a test may change before calling Send.
class VirtualSignRun : public VirtualSignLineTest {
 protected:
  // Sends on port 1 at 38400 with the fixture's folder for the command file; with connected false
  // the run opens and closes the port itself, so a test that checks the sign afterwards opens port
  // 1 again first.
  RunResult Send(const VXM48_SIGN& model, bool connected = false) {
    WriterSend request;
    request.port = 1;
    request.baudCode = kBaud38400;
    request.commandFolder = folder_.Path();
    request.connected = connected;
    return SendFromWriter(port_, model, request, observer_, timing_);
  }

  RecordingObserver observer_;
  RunTiming timing_;
};

TEST_P(VirtualSignRun, AMessageWithPicturesArrivesWholeAndParsesBackToItsLabels) {
  ASSERT_NE(StartSign({}), nullptr);
  // Three checkpoints are expected: the text block plus one per picture, slots 0 and 5 here.
  const auto model = MessageWithPictures("Hello", {0, 5}, 16, 20);
  const RunResult result = Send(*model);
  EXPECT_TRUE(result.AllAccepted()) << result.reason;
  EXPECT_EQ(result.checkpoints, 3);
  EXPECT_EQ(observer_.lines,
            (std::vector<std::string>{"Action  : Send data...", "FeedBack: Send Over!", "----------------------"}));

  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_TRUE(SignHasCaughtUp());
  const std::string state = StateText();
  EXPECT_NE(state.find("\"Z\":{\"text\":\"Hello]?Pa]?Pf\""), std::string::npos) << state;
  for (const int slot : {0, 5}) {
    // Each picture is looked for under its slot letter, with its height, group count and both
    // colour planes as HexPlane gives them.
    const std::string picture = std::string("\"") + SlotLetter(slot) + "\":{\"height\":16,\"groups\":3,\"red\":\"" +
                                HexPlane(slot, 16, 3, true) + "\",\"green\":\"" + HexPlane(slot, 16, 3, false) + "\"}";
    EXPECT_NE(state.find(picture), std::string::npos) << "slot " << slot << ": " << state;
  }
  EXPECT_NE(state.find("\"sequence\":\"Z\""), std::string::npos) << state;
  // The sign logs four acceptances against the run's three checkpoints.
  EXPECT_EQ(Occurrences(LogText(), "\"result\":\"accepted\""), 4u) << LogText();
}

TEST_P(VirtualSignRun, RejectedBlocksAreSentAgainUntilAccepted) {
  // The sign rejects the first three blocks it gets, so the same block goes out four times before
  // the run moves on.
  ASSERT_NE(StartSign({"--nak", "3"}), nullptr);
  const auto model = MessageWithPictures("N", {2});
  const RunResult result = Send(*model);
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(result.resends, 3);
  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_TRUE(SignHasCaughtUp());
  const std::string log = LogText();
  EXPECT_EQ(Occurrences(log, "rejected on purpose"), 3u);
  EXPECT_EQ(Occurrences(log, "\"letter\":\"A\",\"label\":\"Z\""), 4u);  // sent once, resent three times
  // The slot 2 picture is stored under "c", so the blocks after the rejected ones still arrived.
  EXPECT_NE(StateText().find("\"c\":{\"height\":16"), std::string::npos);
}

TEST_P(VirtualSignRun, ASignThatRejectsEverythingStopsTheRun) {
  // With 1000 planned rejections and a cap of four resends, the cap is met first: the run stops
  // with ResendLimit, shows one message box and still ends the monitor with its separator line.
  ASSERT_NE(StartSign({"--nak", "1000"}), nullptr);
  timing_.maxResends = 4;
  const auto model = MessageWithPictures("x", {});
  const RunResult result = Send(*model);
  EXPECT_EQ(result.outcome, RunOutcome::ResendLimit);
  EXPECT_EQ(result.resends, 4);
  ASSERT_EQ(observer_.messages.size(), 1u);
  EXPECT_EQ(observer_.lines.back(), "----------------------");
}

TEST_P(VirtualSignRun, NoiseBeforeEachAnswerIsReadPast) {
  // Accepted counts 2, the text block and the one picture, with the noise read past before each
  // answer.
  ASSERT_NE(StartSign({"--noise"}), nullptr);
  const auto model = MessageWithPictures("abc", {1});
  const RunResult result = Send(*model);
  EXPECT_TRUE(result.AllAccepted());
  EXPECT_EQ(result.accepted, 2);
}

TEST_P(VirtualSignRun, ASilentSignCostsOneShortTimeoutPerCheckpoint) {
  // Worked bounds: three checkpoints each waiting the full 300 ms answer timeout take at least 900
  // ms, while the 10 s ceiling catches a run that waits far longer; the run still counts as
  // Completed, with a warning line before Send Over.
  ASSERT_NE(StartSign({"--silent"}), nullptr);
  timing_.answerTimeoutMs = 300;
  timing_.sliceMs = 50;
  const auto model = MessageWithPictures("quiet", {0, 5});
  const auto start = Clock::now();
  const RunResult result = Send(*model);
  const auto took = Clock::now() - start;
  EXPECT_EQ(result.outcome, RunOutcome::Completed);
  EXPECT_FALSE(result.AllAccepted());
  EXPECT_EQ(result.unanswered, 3);
  EXPECT_GE(took, std::chrono::milliseconds(3 * 300));
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_EQ(observer_.lines, (std::vector<std::string>{"Action  : Send data...",
                                                       "Warning : 3 of 3 checkpoints got no answer from the sign.",
                                                       "FeedBack: Send Over!", "----------------------"}));
}

TEST_P(VirtualSignRun, AHangUpMidStreamEndsWithAClearErrorWithinTheTimeout) {
  struct Case {
    const char* name;
    std::size_t textLength;
    std::size_t hangupAfter;
  };
  // The header is 9 bytes, so the second case hangs up after 109 bytes: the header and all 100
  // text bytes arrive, but nothing after them.
  const std::size_t header = std::string("]!Z00]\"AZ").size();
  const Case cases[] = {
      {"while the block is still being written", 60'000, 1000},
      {"while waiting for the answer", 100, header + 100},  // before the end marks: no answer comes
  };
  // Each case starts from no signs and a fresh observer, so the message and line indexes checked
  // below belong to this case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    signs_.clear();
    observer_ = RecordingObserver();
    VirtualSignProcess* sign = StartSign({"--hangup-after", std::to_string(c.hangupAfter)});
    ASSERT_NE(sign, nullptr);
    timing_.answerTimeoutMs = 3000;
    const auto model = MessageWithPictures(std::string(c.textLength, 'h'), {});
    const auto start = Clock::now();
    const RunResult result = Send(*model);
    // Ending below the 3000 ms answer timeout shows the hang-up itself ended the run, not a wait
    // for an answer.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(timing_.answerTimeoutMs));
    EXPECT_EQ(result.outcome, RunOutcome::PortFailed);
    // The reason names the sign's device path.
    EXPECT_NE(result.reason.find(sign->DevicePath()), std::string::npos) << result.reason;
    ASSERT_EQ(observer_.messages.size(), 1u);
    EXPECT_NE(observer_.messages[0].find("the serial port failed"), std::string::npos);
    EXPECT_EQ(observer_.lines[1], "FeedBack: Port error, sending stopped.");
    // The sign ended by itself after the planned hang-up.
    EXPECT_EQ(sign->WaitForExit(std::chrono::seconds(5)), 0);
  }
}

TEST_P(VirtualSignRun, APacedLineStillGetsEveryAnswer) {
  // The sign paces its reads at the same 38400 bit/s the run configures.
  ASSERT_NE(StartSign({"--pace", "38400"}), nullptr);
  const auto model = MessageWithPictures(std::string(2000, 'p'), {0});
  const auto start = Clock::now();
  const RunResult result = Send(*model);
  EXPECT_TRUE(result.AllAccepted());
  // Worked example: a 3840-byte file at 10 bits per byte takes 3840 × 10 × 1,000,000 / 38400 =
  // 1,000,000 µs, one second; the bound allows 10 ms less than that.
  const auto bytes = result.fileBytes;
  // Never faster than the line: bytes x 10 bits at 38400 bit/s.
  EXPECT_GE(Clock::now() - start, std::chrono::microseconds(static_cast<long long>(bytes) * 10 * 1'000'000 / 38400) -
                                      std::chrono::milliseconds(10));
}

TEST_P(VirtualSignRun, ASlowLineIsNoSilentSign) {
  // The sign takes 1.6 s to read the 1,500 bytes at 9600 bit/s, while a pseudo-terminal
  // takes them at once: a 1 s answer timeout counted from the last write would end first.
  ASSERT_NE(StartSign({"--pace", "9600"}), nullptr);
  const auto model = MessageWithPictures(std::string(1500, 's'), {});
  WriterSend request;
  // The run is configured at the same 9600 the sign paces to, and the port is left at the
  // request's default.
  request.baudCode = kBaud9600;
  request.commandFolder = folder_.Path();
  timing_.answerTimeoutMs = 1000;
  const RunResult result = SendFromWriter(port_, *model, request, observer_, timing_);
  EXPECT_TRUE(result.AllAccepted()) << result.unanswered << " unanswered";
}

TEST_P(VirtualSignLineTest, OpenAndDialReachesASignBehindAModem) {
  // The sign behind a modem sits on port 2, and Reset comes before the first OpenOrClose.
  ASSERT_NE(StartSign({"--modem"}, 2), nullptr);
  PhoneList phones;
  phones.Add("Depot", "555 0101");
  CommConnection connection(port_);
  connection.Reset();
  RecordingObserver observer;
  // Opening port 2 finds a modem, so the one entry of the phone list is shown and dialled; the
  // lamp is red right after.
  connection.OpenOrClose(2, kBaud9600, phones, 0, observer);
  EXPECT_EQ(observer.lines, (std::vector<std::string>{"Action  : OPEN COM2...", "Feedback: OK!        ",
                                                      "Feedback: FOUND MODEM", "Alias   : Depot", "Phone   : 555 0101",
                                                      "Action  : Dial .......", "----------------------"}));
  EXPECT_EQ(connection.Controls().lamp, Lamp::Red);
  // A pseudo-terminal has no carrier line: the lamp stays red. A standing
  // connection to a device server is the carrier: the lamp turns green.
  connection.WatchCarrier(2);
  EXPECT_EQ(connection.Controls().lamp, line_ == SignLine::Tcp ? Lamp::Green : Lamp::Red);

  // The run uses the held port; the modem's echo of the dial command is no answer.
  WriterSend request;
  // With connected true on port 2 the run streams on the port the dial left open instead of
  // reopening it.
  request.port = 2;
  request.connected = true;
  request.commandFolder = folder_.Path();
  const auto model = MessageWithPictures("far away", {});
  const RunResult result = SendFromWriter(port_, *model, request, observer);
  EXPECT_TRUE(result.AllAccepted());
  ASSERT_TRUE(SignHasCaughtUp(2));
  // The sign's log records the dial command built from the stored number.
  EXPECT_NE(LogText().find("{\"event\":\"dial\",\"command\":\"atdt555 0101\"}"), std::string::npos);
  EXPECT_NE(StateText().find("\"text\":\"far away\""), std::string::npos);

  // A second OpenOrClose on the open port closes it and prints only the close lines.
  observer.lines.clear();
  connection.OpenOrClose(2, kBaud9600, phones, 0, observer);
  EXPECT_EQ(observer.lines, (std::vector<std::string>{"Action  : CLOSE COM2..", "----------------------"}));
}

TEST_P(VirtualSignLineTest, OpenAndDialFindsASignAndLightsGreen) {
  // On port 1 at 19200 with an empty phone list the sign answers directly: FOUND SIGN, a green
  // lamp and sending enabled.
  ASSERT_NE(StartSign({}), nullptr);
  CommConnection connection(port_);
  RecordingObserver observer;
  connection.OpenOrClose(1, kBaud19200, PhoneList(), 0, observer);
  EXPECT_EQ(observer.lines, (std::vector<std::string>{"Action  : OPEN COM1...", "Feedback: OK!        ",
                                                      "Feedback: FOUND SIGN ", "----------------------"}));
  EXPECT_EQ(connection.Controls().lamp, Lamp::Green);
  EXPECT_TRUE(connection.Controls().sendEnabled);
  connection.CloseDialog(1);
}

TEST_P(VirtualSignLineTest, ComDetectTellsSignsModemsAndSilence) {
  // Four ports give the four outcomes: a sign, a modem, a mapping to a path that does not exist,
  // and a silent sign.
  ASSERT_NE(StartSign({}, 1), nullptr);
  ASSERT_NE(StartSign({"--modem"}, 2), nullptr);
  port_.MapPort(3, (folder_ / "no-such-device").string());
  ASSERT_NE(StartSign({"--silent"}, 4), nullptr);
  RecordingObserver observer;
  ComDetect(port_, observer);
  // The expected lines keep their trailing blanks, so each result padded to the same width is part
  // of the check; the cannot-open line carries the path and the system's error text.
  EXPECT_EQ(observer.lines,
            (std::vector<std::string>{
                "----------------------", "Com Detect in 9600BPS:", "  1.TEST COM1.........", "           FOUND SIGN ",
                "  2.TEST COM2.........", "           FOUND MODEM", "  3.TEST COM3.........",
                "           " + (folder_ / "no-such-device").string() + ": cannot open: No such file or directory",
                "  4.TEST COM4.........", "           NO ANSWER  ", "----------------------"}));
}

TEST_P(VirtualSignLineTest, TheSignRegistersItsDeviceInComportsIni) {
  // The file starts with a comment line and a COM3 mapping that the router's first open of port 3
  // cannot use.
  WriteBytes(folder_ / "comports.ini", Bytes("# test line\nCOM3=/dev/old\n"));
  // A program that was running before the sign was registered finds it at its next open.
  ComPortRouter running(folder_ / "comports.ini");
  ASSERT_NE(running.Open(3), 0);
  VirtualSignProcess* sign = StartSign({"--register", folder_.Path().string(), "--com", "3"}, 3);
  ASSERT_NE(sign, nullptr);
  const ComPortsFile file = LoadComPorts(folder_.Path());
  EXPECT_EQ(*file.DeviceOf(3), sign->DevicePath());
  EXPECT_TRUE(file.problems.empty());
  // The same router, built before registration, now opens port 3, so it reads the file again when
  // opening.
  EXPECT_EQ(running.Open(3), 0) << running.LastErrorMessage(3);
  (void)running.Close(3);
  const auto bytes = ReadBytes(folder_ / "comports.ini");
  // Marked as the sign's, with the line it replaced kept as a comment until the sign ends.
  const std::string claim = "# virtualsign pid " + std::to_string(sign->Pid());
  // Expected layout: the earlier COM3 line survives as a comment tagged with the sign's pid and "
  // hides: ", followed by a bare tag line and the new COM3 mapping.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "# test line\n" + claim + " hides: COM3=/dev/old\n" + claim + "\nCOM3=" + sign->DevicePath() + "\n");
  // The registered path is a loopback TCP address or a pseudo-terminal, depending on the line
  // under test.
  EXPECT_EQ(sign->DevicePath().rfind(line_ == SignLine::Tcp ? "tcp://127.0.0.1:" : "/dev/pts/", 0), 0u)
      << sign->DevicePath();
}

TEST_F(VirtualSignTest, BadOptionsStopTheSignWithAReason) {
  // Each argument list must keep the sign from starting: a non-numeric pace, --com without
  // --register, --nak with no count, an unknown option, and --listen with a missing, malformed,
  // out-of-range or unresolvable address; args[0] in the failure names the case.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--pace", "fast"},
                                               {"--com", "2"},
                                               {"--nak"},
                                               {"--bogus"},
                                               {"--listen"},
                                               {"--listen", "::1:0"},
                                               {"--listen", "70000"},
                                               {"--listen", "[::1]"},
                                               {"--listen", "no-such-sign.invalid:0"}}) {
    auto started = VirtualSignProcess::Start(std::filesystem::path(PANEL_BIN_DIR) / "virtualsign", args);
    EXPECT_FALSE(started) << args[0];
  }
}

// Both suites run once for each sign line the macro sets up, which the tests tell apart through
// line_ and SignLine::Tcp.
INSTANTIATE_OVER_SIGN_LINES(VirtualSignRun);
INSTANTIATE_OVER_SIGN_LINES(VirtualSignLineTest);

}  // namespace
