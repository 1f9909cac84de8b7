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
#include "tests/transport/loopback_socket.h"

namespace {

using Clock = std::chrono::steady_clock;

std::span<const std::uint8_t> View(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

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
  // Reads what the port sent, waiting at most a second for each part.
  std::string ServerRead(std::size_t count) {
    std::string got;
    while (got.size() < count) {
      pollfd ready{server_.Get(), POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(server_.Get(), buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  void ServerWrite(std::string_view bytes) {
    ASSERT_EQ(::write(server_.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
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
  ASSERT_EQ(port_.ConfigureLine(1, kBaud38400, kLineMode8N1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 1000, 1000), 0);
  // Raw: CR, LF, ^C, ^S, 0x7F, 0xFF, NUL and the checkpoint byte pass untouched.
  const std::string all = std::string("]!Z00\r\n\x03\x13\x11\x7F\xFF\x1F\x00x", 14);
  EXPECT_EQ(port_.Write(1, View(all)), static_cast<int>(all.size()));
  EXPECT_EQ(ServerRead(all.size()), all);

  ServerWrite(all);
  std::uint8_t buffer[14] = {};
  std::size_t got = 0;
  while (got < sizeof buffer) {
    const int n = port_.Read(1, {buffer + got, sizeof buffer - got});
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), sizeof buffer), all);
  EXPECT_EQ(port_.LineStatus(1), kLineCarrier);
}

TEST_P(TcpServerTest, AReadOfSilenceReturnsNothingAfterTheTimeout) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_EQ(port_.SetTimeouts(1, 150, 150), 0);
  std::uint8_t byte = 0;
  const auto start = Clock::now();
  EXPECT_EQ(port_.Read(1, {&byte, 1}), 0);
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(140));
  EXPECT_LT(waited, std::chrono::seconds(5));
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
    ServerWrite("O");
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

TEST_P(TcpServerTest, ClearDropsReceivedBytesAndKeepsLaterOnes) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  ServerWrite("Nxy");
  ASSERT_EQ(port_.SetTimeouts(1, 1000, 1000), 0);
  std::uint8_t byte = 0;
  ASSERT_EQ(port_.Read(1, {&byte, 1}), 1);  // the three bytes have arrived together
  ASSERT_EQ(port_.Clear(1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 100, 100), 0);
  EXPECT_EQ(port_.Read(1, {&byte, 1}), 0);
  ServerWrite("O");
  ASSERT_EQ(port_.SetTimeouts(1, 1000, 1000), 0);
  ASSERT_EQ(port_.Read(1, {&byte, 1}), 1);
  EXPECT_EQ(byte, 'O');
}

TEST_P(TcpServerTest, OpenCloseAndReopen) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_EQ(port_.Open(1), 0);  // already open: no second connection
  EXPECT_EQ(port_.Close(1), 0);
  EXPECT_EQ(port_.Close(1), 0);  // closing twice is harmless
  // The server sees the end of the first connection.
  EXPECT_EQ(ServerRead(1), "");
  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_EQ(port_.Write(1, View("again")), 5);
  EXPECT_EQ(ServerRead(5), "again");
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
  std::uint8_t byte = 0;
  struct Case {
    const char* name;
    int result;
  };
  const Case cases[] = {
      {"open port 0", port.Open(0)},
      {"open port 5", port.Open(5)},
      {"configure a closed port", port.ConfigureLine(2, kBaud9600, kLineMode8N1)},
      {"timeouts of a closed port", port.SetTimeouts(2, 100, 100)},
      {"write to a closed port", port.Write(2, View("x"))},
      {"read from a closed port", port.Read(2, {&byte, 1})},
      {"status of a closed port", port.LineStatus(2)},
      {"clear a closed port", port.Clear(2)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, kPortErrArg) << c.name;
  EXPECT_EQ(port.Close(7), 0);
  EXPECT_NE(port.LastErrorMessage(5).find("COM5"), std::string::npos);
}

TEST_P(TcpServerTest, UnknownBaudCodesAndLineModesAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  for (const int code : {kBaud4800, kBaud9600, kBaud19200, kBaud38400}) {
    EXPECT_EQ(port_.ConfigureLine(1, code, kLineMode8N1), 0) << code;
  }
  EXPECT_EQ(port_.ConfigureLine(1, 11, kLineMode8N1), kPortErrArg);
  EXPECT_EQ(port_.ConfigureLine(1, kBaud9600, 2), kPortErrArg);
  EXPECT_EQ(port_.SetTimeouts(1, -1, 5), kPortErrArg);
}

}  // namespace
