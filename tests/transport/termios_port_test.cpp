// The termios port over real pseudo-terminals: bytes both ways, timeouts, errors and a vanished far end.
#include "protocol/termios_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// The string's bytes are viewed as unsigned bytes without a copy, so the string must outlive the
// span.
std::span<const std::uint8_t> View(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A pseudo-terminal whose far end the test plays; the port opens its device.
class PseudoTerminalTest : public ::testing::Test {
 protected:
  // The test keeps the master side as the far end. It closes its own slave descriptor so that the
  // port opens the device by the path openpty reports.
  void SetUp() override {
    char name[256] = {};
    int slave = -1;
    ASSERT_EQ(::openpty(&master_, &slave, name, nullptr, nullptr), 0);
    ::close(slave);  // the port opens the device by its path
    path_ = name;
    port_.MapPort(1, path_);
  }
  // The port is closed before the master. master_ is -1 after HangUp, which keeps it from being
  // closed twice.
  void TearDown() override {
    port_.Close(1);
    if (master_ >= 0) ::close(master_);
  }

  // Reads what the port sent, waiting at most a second for each part.
  std::string FarEndRead(std::size_t count) {
    std::string got;
    while (got.size() < count) {
      pollfd ready{master_, POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  void FarEndWrite(std::string_view bytes) {
    // The whole string must go out in one write call, or the test fails.
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }

  int master_ = -1;
  std::string path_;
  // The port starts from the default map, and SetUp remaps port 1 to this pseudo-terminal.
  TermiosPort port_{DefaultComPorts()};
};

TEST_F(PseudoTerminalTest, BytesGoBothWaysUnchanged) {
  ASSERT_EQ(port_.Open(1), 0) << port_.LastErrorMessage(1);
  ASSERT_EQ(port_.ConfigureLine(1, kBaud38400, kLineMode8N1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 1000, 1000), 0);
  // Raw: CR, LF, ^C, ^S, 0x7F, 0xFF and the checkpoint byte pass untouched.
  const std::string all = std::string("]!Z00\r\n\x03\x13\x11\x7F\xFF\x1F\x00x", 14);
  EXPECT_EQ(port_.Write(1, View(all)), static_cast<int>(all.size()));
  EXPECT_EQ(FarEndRead(all.size()), all);

  FarEndWrite(all);
  std::uint8_t buffer[14] = {};
  std::size_t got = 0;
  // A Read may return fewer bytes than asked for, so the loop keeps reading. ASSERT_GT ends it on
  // a timeout (0) or an error.
  while (got < sizeof buffer) {
    const int n = port_.Read(1, {buffer + got, sizeof buffer - got});
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), sizeof buffer), all);
}

TEST_F(PseudoTerminalTest, AReadOfSilenceReturnsNothingAfterTheTimeout) {
  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 150, 150), 0);
  std::uint8_t byte = 0;
  const auto start = Clock::now();
  EXPECT_EQ(port_.Read(1, {&byte, 1}), 0);
  const auto waited = Clock::now() - start;
  // A lower bound of 140 ms against a 150 ms timeout allows a little slack for timing.
  EXPECT_GE(waited, std::chrono::milliseconds(140));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(PseudoTerminalTest, AVanishedFarEndIsAnErrorWithinTheTimeout) {
  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 3000, 3000), 0);
  // The master is closed before the read. The read must then fail as gone well inside the 3000 ms
  // timeout, and the 1500 ms bound below checks this.
  HangUp();
  std::uint8_t byte = 0;
  const auto start = Clock::now();
  EXPECT_EQ(port_.Read(1, {&byte, 1}), kPortErrGone);
  EXPECT_EQ(port_.Read(1, {&byte, 1}), kPortErrGone);  // and again, at once, not a wait
  EXPECT_EQ(port_.Write(1, View("x")), kPortErrGone);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
  // The error message names the device path.
  EXPECT_NE(port_.LastErrorMessage(1).find(path_), std::string::npos) << port_.LastErrorMessage(1);
  EXPECT_EQ(port_.Close(1), 0);
}

TEST_F(PseudoTerminalTest, ClearDropsReceivedBytes) {
  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 1000, 1000), 0);
  FarEndWrite("Nxy");
  std::uint8_t byte = 0;
  // Only one byte is read, and Clear drops the other two. The next read therefore gets nothing
  // within its 100 ms timeout.
  ASSERT_EQ(port_.Read(1, {&byte, 1}), 1);  // the three bytes have arrived together
  ASSERT_EQ(port_.Clear(1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 100, 100), 0);
  EXPECT_EQ(port_.Read(1, {&byte, 1}), 0);
}

TEST_F(PseudoTerminalTest, APseudoTerminalCannotReportModemLines) {
  ASSERT_EQ(port_.Open(1), 0);
  // A negative status means the modem lines cannot be read on a pseudo-terminal.
  EXPECT_LT(port_.LineStatus(1), 0);
}

TEST_F(PseudoTerminalTest, OpenCloseAndReopen) {
  EXPECT_EQ(port_.Open(1), 0);
  EXPECT_EQ(port_.Open(1), 0);  // already open
  EXPECT_EQ(port_.Close(1), 0);
  EXPECT_EQ(port_.Close(1), 0);  // closing twice is harmless
  EXPECT_EQ(port_.Open(1), 0);
  // Another user of the same device is refused while the port holds it (root may override).
  if (::geteuid() != 0) {
    TermiosPort other(DefaultComPorts());
    other.MapPort(2, path_);
    EXPECT_EQ(other.Open(2), kPortErrFail);
  }
}

TEST(TermiosPort, ArgumentsAndMissingDevices) {
  TermiosPort port(DefaultComPorts());
  port.MapPort(2, "/nonexistent/ttyX");
  EXPECT_EQ(port.Open(2), kPortErrFail);
  EXPECT_NE(port.LastErrorMessage(2).find("/nonexistent/ttyX: cannot open"), std::string::npos);
  std::uint8_t byte = 0;
  struct Case {
    const char* name;
    int result;
  };
  // Each call runs while the array is built, in order, and the loop then checks every result.
  // Ports 0 and 5 are outside COM1..COM4, and each remaining call targets port 2, which never
  // opened.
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
  // Closing a port number outside the range still returns 0.
  EXPECT_EQ(port.Close(7), 0);
  EXPECT_NE(port.LastErrorMessage(5).find("COM5"), std::string::npos);
}

TEST_F(PseudoTerminalTest, UnknownBaudCodesAndLineModesAreRefused) {
  ASSERT_EQ(port_.Open(1), 0);
  for (const int code : {kBaud4800, kBaud9600, kBaud19200, kBaud38400}) {
    EXPECT_EQ(port_.ConfigureLine(1, code, kLineMode8N1), 0) << code;
  }
  // 11 is not one of the accepted baud codes, mode 2 is refused, and a negative timeout is refused
  // as well.
  EXPECT_EQ(port_.ConfigureLine(1, 11, kLineMode8N1), kPortErrArg);
  EXPECT_EQ(port_.ConfigureLine(1, kBaud9600, 2), kPortErrArg);
  EXPECT_EQ(port_.SetTimeouts(1, -1, 5), kPortErrArg);
}

}  // namespace
