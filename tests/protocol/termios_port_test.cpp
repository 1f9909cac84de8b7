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

#include "tests/protocol/port_checks.h"

namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal whose far end the test plays; the port opens its device.
class PseudoTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    int slave = -1;
    ASSERT_EQ(::openpty(&master_, &slave, name, nullptr, nullptr), 0);
    ::close(slave);  // the port opens the device by its path
    path_ = name;
    port_.MapPort(1, path_);
  }
  void TearDown() override {
    port_.Close(1);
    if (master_ >= 0) ::close(master_);
  }

  void HangUp() {
    ::close(master_);
    master_ = -1;
  }

  int master_ = -1;
  std::string path_;
  TermiosPort port_{DefaultComPorts()};
};

TEST_F(PseudoTerminalTest, BytesGoBothWaysUnchanged) {
  ASSERT_EQ(port_.Open(1), 0) << port_.LastErrorMessage(1);
  ExpectBytesGoBothWaysUnchanged(port_, 1, master_);
}

TEST_F(PseudoTerminalTest, AReadOfSilenceReturnsNothingAfterTheTimeout) {
  ASSERT_EQ(port_.Open(1), 0);
  ExpectSilenceEndsAReadAfterTheTimeout(port_, 1);
}

TEST_F(PseudoTerminalTest, AVanishedFarEndIsAnErrorWithinTheTimeout) {
  ASSERT_EQ(port_.Open(1), 0);
  ASSERT_EQ(port_.SetTimeouts(1, 3000, 3000), 0);
  HangUp();
  std::uint8_t byte = 0;
  const auto start = Clock::now();
  EXPECT_EQ(port_.Read(1, {&byte, 1}), kPortErrGone);
  EXPECT_EQ(port_.Read(1, {&byte, 1}), kPortErrGone);  // and again, at once, not a wait
  EXPECT_EQ(port_.Write(1, View("x")), kPortErrGone);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
  EXPECT_NE(port_.LastErrorMessage(1).find(path_), std::string::npos) << port_.LastErrorMessage(1);
  EXPECT_EQ(port_.Close(1), 0);
}

TEST_F(PseudoTerminalTest, ClearDropsReceivedBytes) {
  ASSERT_EQ(port_.Open(1), 0);
  ExpectClearDropsReceivedBytes(port_, 1, master_);
}

TEST_F(PseudoTerminalTest, TheLineRunsAtTheConfiguredSpeed) {
  EXPECT_EQ(port_.LineRate(1), 0);  // not open
  ASSERT_EQ(port_.Open(1), 0);
  EXPECT_EQ(port_.LineRate(1), 9600);
  ASSERT_EQ(port_.ConfigureLine(1, kBaud4800, kLineMode8N1), 0);
  EXPECT_EQ(port_.LineRate(1), 4800);
  ASSERT_EQ(port_.Close(1), 0);
  EXPECT_EQ(port_.LineRate(1), 0);
}

TEST_F(PseudoTerminalTest, APseudoTerminalCannotReportModemLines) {
  ASSERT_EQ(port_.Open(1), 0);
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
  ExpectOperationsNeedAnOpenPort(port, 2);
}

TEST_F(PseudoTerminalTest, UnknownBaudCodesAndLineModesAreRefused) {
  ASSERT_EQ(port_.Open(1), 0);
  ExpectOnlyKnownLineSettings(port_, 1);
}

}  // namespace
