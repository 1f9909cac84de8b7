// Signs behind serial device servers: virtualsign --listen over loopback, reached as a COM port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/message_file.h"
#include "protocol/writer_transmission.h"
#include "tests/protocol/loopback_socket.h"
#include "tests/support/recording_observer.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/test_messages.h"
#include "tests/support/virtual_sign_fixture.h"

namespace {

// A fixture built on VirtualSignTest, adding a writer send and its own runtime folder and
// observer.
class NetworkSignTest : public VirtualSignTest {
 protected:
  // Sends model to COM port through the writer at 38400 baud, taking its commands from the
  // fixture's folder.
  RunResult Send(int port, const VXM48_SIGN& model) {
    WriterSend request;
    request.port = port;
    request.baudCode = kBaud38400;
    request.commandFolder = folder_.Path();
    return SendFromWriter(port_, model, request, observer_);
  }

  TempFolder runtime_;
  // This member comes after runtime_, so it is built after that folder and torn down before it.
  RuntimeDir runtimeScope_{runtime_.Path()};
  RecordingObserver observer_;
};

TEST_F(NetworkSignTest, TheSameSendLeavesByteIdenticalLogsAndStatesOverBothLines) {
  // Each sign rejects its first two commands, so that blocks are sent again.
  ASSERT_NE(StartSign({"--nak", "2"}, 1), nullptr);
  // Only the second sign is started after line_ is switched, so sign 1 keeps the default line and
  // sign 2 listens on TCP.
  line_ = SignLine::Tcp;
  VirtualSignProcess* server = StartSign(
      {"--nak", "2", "--log", (folder_ / "tcp.jsonl").string(), "--state", (folder_ / "tcp.json").string()}, 2);
  ASSERT_NE(server, nullptr);
  // rfind of a prefix at position 0 equals 0 only when the path starts with that prefix.
  EXPECT_EQ(server->DevicePath().rfind("tcp://127.0.0.1:", 0), 0u) << server->DevicePath();

  const auto model = MessageWithPictures("Caf\xE9 au lait", {0, 5}, 24, 40);
  // The same message goes to both signs. Each sign rejects two commands, so each send must report
  // exactly two resends.
  for (const int port : {1, 2}) {
    SCOPED_TRACE(port);
    const RunResult result = Send(port, *model);
    EXPECT_TRUE(result.AllAccepted()) << result.reason;
    EXPECT_EQ(result.resends, 2);
    // Opening the port and waiting for the sign to catch up makes sure it has applied everything
    // before its files are compared.
    ASSERT_EQ(port_.Open(port), 0) << port_.LastErrorMessage(port);
    ASSERT_TRUE(SignHasCaughtUp(port));
    (void)port_.Close(port);
  }
  const std::string log = LogText();
  EXPECT_NE(log.find("rejected on purpose"), std::string::npos) << log;
  // The TCP sign's log and state must match those of the sign on the default line byte for byte.
  EXPECT_EQ(ReadText(folder_ / "tcp.jsonl"), log);
  EXPECT_EQ(ReadText(folder_ / "tcp.json"), StateText());
}

TEST_F(NetworkSignTest, OneClientAtATimeTheNextWaitsItsTurn) {
  line_ = SignLine::Tcp;
  VirtualSignProcess* sign = StartSign({}, 1);
  ASSERT_NE(sign, nullptr);
  // COM1 and COM2 both lead to the same listening sign, so the second open is a second client.
  port_.MapPort(2, sign->DevicePath());
  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_EQ(port_.Open(2), 0);  // connected, and queued behind the first client
  const std::uint8_t probe = 'T';
  std::uint8_t answer = 0;

  // A short timeout is enough to show that nothing comes back while client 1 holds the sign.
  ASSERT_EQ(port_.SetTimeouts(2, 300, 300), 0);
  ASSERT_EQ(port_.Write(2, {&probe, 1}), 1);
  EXPECT_EQ(port_.Read(2, {&answer, 1}), 0);  // not served while the first client is

  ASSERT_EQ(port_.SetTimeouts(1, 3000, 3000), 0);
  ASSERT_EQ(port_.Write(1, {&probe, 1}), 1);
  ASSERT_EQ(port_.Read(1, {&answer, 1}), 1);
  EXPECT_EQ(answer, 'N');
  (void)port_.Close(1);

  // The first has gone: the waiting client's byte is read and answered.
  ASSERT_EQ(port_.SetTimeouts(2, 3000, 3000), 0);
  ASSERT_EQ(port_.Read(2, {&answer, 1}), 1);
  EXPECT_EQ(answer, 'N');
}

TEST_F(NetworkSignTest, ASignListensOnIPv6Loopback) {
  // Port 0 asks for a free port on the IPv6 loopback; the listen address is given directly instead
  // of through line_.
  VirtualSignProcess* sign = StartSign({"--listen", "[::1]:0"}, 3);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->DevicePath().rfind("tcp://[::1]:", 0), 0u) << sign->DevicePath();
  const RunResult result = Send(3, *MessageWithPictures("six", {}));
  EXPECT_TRUE(result.AllAccepted()) << result.reason;
  ASSERT_EQ(port_.Open(3), 0);
  ASSERT_TRUE(SignHasCaughtUp(3));
  EXPECT_NE(StateText().find("\"text\":\"six\""), std::string::npos) << StateText();
}

TEST_F(NetworkSignTest, SignctlSendsToTheServerItsComPortLeadsTo) {
  line_ = SignLine::Tcp;
  // --register with --com 2 writes a comports.ini in the folder that maps COM2 to this sign's
  // address. The first line of that file names the process.
  VirtualSignProcess* sign = StartSign({"--register", folder_.Path().string(), "--com", "2"}, 2);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(ReadText(folder_ / "comports.ini"),
            "# virtualsign pid " + std::to_string(sign->Pid()) + "\nCOM2=" + sign->DevicePath() + "\n");
  const auto message = folder_ / "far.msg";
  ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("far away", {1}), message));
  const Outcome run =
      Signctl({"send", message.string(), "--port", "2", "--comports", (folder_ / "comports.ini").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Action  : Send data...\nFeedBack: Send Over!\n----------------------\n");
  ASSERT_EQ(port_.Open(2), 0);
  ASSERT_TRUE(SignHasCaughtUp(2));
  EXPECT_NE(StateText().find("\"text\":\"far away]?Pb\""), std::string::npos) << StateText();
}

TEST_F(NetworkSignTest, AServerThatCannotBeReachedFailsTheSendWithTheReason) {
  // Bound but not listening: connections to the port are refused.
  const LoopbackSocket closed = BindLoopback("127.0.0.1", std::nullopt);
  struct Case {
    const char* name;
    std::string server;
    std::string reason;
  };
  // The look-up reason stops after its prefix, because the resolver's own words vary; both
  // comparisons below check only a prefix.
  const Case cases[] = {
      {"refused", TcpUrlOf(closed.address), TcpUrlOf(closed.address) + ": cannot connect: Connection refused"},
      {"a name that does not resolve", "tcp://no-such-sign.invalid:10001",
       "tcp://no-such-sign.invalid:10001: cannot look up no-such-sign.invalid: "},
  };
  const auto message = folder_ / "m.msg";
  ASSERT_TRUE(SaveMessageFile(*MessageWithPictures("m", {}), message));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The observer is replaced for each case, so exactly one message is expected from each send.
    observer_ = RecordingObserver();
    port_.MapPort(1, c.server);
    const RunResult result = Send(1, *MessageWithPictures("m", {}));
    EXPECT_EQ(result.outcome, RunOutcome::OpenFailed);
    ASSERT_EQ(observer_.messages.size(), 1u);
    const std::string shown = "Open com failed!\n" + c.reason;
    EXPECT_EQ(observer_.messages[0].substr(0, shown.size()), shown) << observer_.messages[0];

    // Here the tcp address itself is given as --port. signctl must exit with 1 and prefix each
    // line of the reason with its name.
    const Outcome run = Signctl({"send", message.string(), "--port", c.server});
    EXPECT_EQ(run.status, 1);
    const std::string err = "signctl send: Open com failed!\nsignctl send: " + c.reason;
    EXPECT_EQ(run.err.substr(0, err.size()), err) << run.err;
  }
}

}  // namespace
