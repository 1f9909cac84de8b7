// The TCP port over loopback, with the test as the serial device server: bytes both ways,
// timeouts, a closed or reset connection, refusal, unknown names and a server that never answers.
#include "protocol/tcp_port.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "model/unique_fd.h"
#include "tests/protocol/loopback_socket.h"
#include "tests/protocol/port_checks.h"

namespace {

using Clock = std::chrono::steady_clock;

// The test plays the device server on a loopback port; the port under test connects to it.
class TcpServerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    listener_ = BindLoopback(GetParam(), 4);
    port_.MapPort(1, listener_.address);
  }

  // Opens the port and takes its connection as the server's end.
  void Connect() {
    ASSERT_EQ(port_.Open(1), 0) << port_.LastErrorMessage(1);
    server_ = UniqueFd(::accept4(listener_.fd.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_TRUE(server_.Valid());
  }
  // Closes the server's end: gracefully, or with a reset (linger 0).
  void Disconnect(bool reset) {
    if (reset) {
      const linger abort{1, 0};
      ASSERT_EQ(::setsockopt(server_.Get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort), 0);
    }
    server_.Reset();
  }
  std::string Url() const { return TcpUrlOf(listener_.address); }

  LoopbackSocket listener_;
  UniqueFd server_;
  TcpPort port_;
};

TEST_P(TcpServerTest, BytesGoBothWaysUnchanged) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ExpectBytesGoBothWaysUnchanged(port_, 1, server_.Get());
  EXPECT_EQ(port_.LineStatus(1), kLineCarrier);
}

TEST_P(TcpServerTest, AReadOfSilenceReturnsNothingAfterTheTimeout) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ExpectSilenceEndsAReadAfterTheTimeout(port_, 1);
}

TEST_P(TcpServerTest, AClosedOrResetConnectionIsGoneAtOnceWithTheReason) {
  struct Case {
    const char* name;
    bool reset;
    std::string reason;
  };
  const Case cases[] = {
      {"closed", false, ": closed by the peer"},
      {"reset", true, ": read failed: Connection reset by peer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)port_.Close(1);
    ASSERT_NO_FATAL_FAILURE(Connect());
    FarEndWrite(server_.Get(), "O");
    ASSERT_EQ(port_.SetTimeouts(1, 3000, 3000), 0);
    std::uint8_t byte = 0;
    ASSERT_EQ(port_.Read(1, {&byte, 1}), 1);
    ASSERT_NO_FATAL_FAILURE(Disconnect(c.reset));
    const auto start = Clock::now();
    EXPECT_EQ(port_.Read(1, {&byte, 1}), kPortErrGone);
    EXPECT_EQ(port_.LastErrorMessage(1), Url() + c.reason);
    EXPECT_EQ(port_.Read(1, {&byte, 1}), kPortErrGone);  // and again, at once, not a wait
    EXPECT_EQ(port_.LineStatus(1), 0);                   // the carrier has dropped
    EXPECT_EQ(port_.Clear(1), kPortErrGone);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
  }
  // Writing into a reset connection fails as well, without ending the program.
  std::uint8_t byte = 'x';
  EXPECT_EQ(port_.Write(1, {&byte, 1}), kPortErrGone);
  EXPECT_EQ(port_.Close(1), 0);
}

TEST_P(TcpServerTest, TheServersLineCountsAtTheFastestSpeedWhateverIsConfigured) {
  EXPECT_EQ(port_.LineRate(1), 0);  // not open
  ASSERT_NO_FATAL_FAILURE(Connect());
  for (const BaudChoice& choice : kBaudChoices) {
    ASSERT_EQ(port_.ConfigureLine(1, choice.code, kLineMode8N1), 0);
    EXPECT_EQ(port_.LineRate(1), 38400);
  }
}

TEST_P(TcpServerTest, ClearDropsReceivedBytes) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ExpectClearDropsReceivedBytes(port_, 1, server_.Get());
}

TEST_P(TcpServerTest, OpenCloseAndReopen) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_EQ(port_.Open(1), 0);  // already open: no second connection
  EXPECT_EQ(port_.Close(1), 0);
  EXPECT_EQ(port_.Close(1), 0);  // closing twice is harmless
  // The server sees the end of the first connection.
  EXPECT_EQ(FarEndRead(server_.Get(), 1), "");
  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_EQ(port_.Write(1, View("again")), 5);
  EXPECT_EQ(FarEndRead(server_.Get(), 5), "again");
}

INSTANTIATE_TEST_SUITE_P(Loopback, TcpServerTest, ::testing::Values("127.0.0.1", "::1"),
                         [](const auto& param) { return std::string(param.index == 0 ? "IPv4" : "IPv6"); });

TEST(TcpPort, OpenFailuresNameTheServerAndTheReason) {
  // Bound but not listening: the port is ours, and connections to it are refused.
  const LoopbackSocket closed = BindLoopback("127.0.0.1", std::nullopt);
  struct Case {
    const char* name;
    TcpAddress server;
    std::string reason;
  };
  const Case cases[] = {
      {"refused", closed.address, TcpUrlOf(closed.address) + ": cannot connect: Connection refused"},
      {"a name that does not resolve",
       {"no-such-sign.invalid", 10001},
       "tcp://no-such-sign.invalid:10001: cannot look up no-such-sign.invalid: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TcpPort port(std::chrono::milliseconds(3000));
    port.MapPort(2, c.server);
    const auto start = Clock::now();
    EXPECT_EQ(port.Open(2), kPortErrFail);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(3500));
    EXPECT_EQ(port.LastErrorMessage(2).substr(0, c.reason.size()), c.reason) << port.LastErrorMessage(2);
    EXPECT_EQ(port.Write(2, View("x")), kPortErrArg);  // nothing is open
  }
}

TEST(TcpPort, AServerThatNeverAnswersTimesOutAndTheWindowKeepsRepainting) {
  // A full backlog: the kernel drops further connection requests unanswered.
  const LoopbackSocket busy = BindLoopback("127.0.0.1", 0);
  const UniqueFd queued = ConnectLoopback(busy.address);
  ASSERT_TRUE(queued.Valid());

  TcpPort port(std::chrono::milliseconds(400));
  int idleCalls = 0;
  port.SetIdleHook([&] { ++idleCalls; });
  port.MapPort(3, busy.address);
  const auto start = Clock::now();
  EXPECT_EQ(port.Open(3), kPortErrFail);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(400));
  EXPECT_LT(waited, std::chrono::seconds(3));
  EXPECT_EQ(port.LastErrorMessage(3), TcpUrlOf(busy.address) + ": cannot connect: timed out after 400 ms");
  EXPECT_GE(idleCalls, 4);
}

TEST(TcpPort, ArgumentsAndUnmappedPorts) {
  TcpPort port;
  EXPECT_EQ(port.Open(2), kPortErrFail);
  EXPECT_EQ(port.LastErrorMessage(2), "COM2: leads to no server");
  ExpectOperationsNeedAnOpenPort(port, 2);
}

TEST_P(TcpServerTest, UnknownBaudCodesAndLineModesAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ExpectOnlyKnownLineSettings(port_, 1);
}

}  // namespace
