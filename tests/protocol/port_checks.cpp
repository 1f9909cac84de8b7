// The shared port checks over a far end the test plays.
#include "tests/protocol/port_checks.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

// The span points into text and copies nothing, so it is valid only while text lives.
std::span<const std::uint8_t> View(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Stops early after a second with nothing to read, at end of file, or on an error. A short result
// then shows up in the caller's comparison instead of hanging the test.
std::string FarEndRead(int fd, std::size_t count) {
  std::string got;
  while (got.size() < count) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 1000) <= 0) break;
    char buffer[256];
    // Reading no more than the bytes still wanted leaves anything beyond count for later reads.
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, count - got.size()));
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

void FarEndWrite(int fd, std::string_view bytes) {
  // An ASSERT here ends only this function, not the test that called it.
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

void ExpectBytesGoBothWaysUnchanged(SerialPort& port, int number, int farEnd) {
  ASSERT_EQ(port.ConfigureLine(number, kBaud38400, kLineMode8N1), 0);
  ASSERT_EQ(port.SetTimeouts(number, 1000, 1000), 0);
  // Raw: CR, LF, ^C, ^S, 0x7F, 0xFF, NUL and the checkpoint byte pass untouched.
  const std::string all = std::string("]!Z00\r\n\x03\x13\x11\x7F\xFF\x1F\x00x", 14);
  EXPECT_EQ(port.Write(number, View(all)), static_cast<int>(all.size()));
  EXPECT_EQ(FarEndRead(farEnd, all.size()), all);

  FarEndWrite(farEnd, all);
  std::uint8_t buffer[14] = {};
  std::size_t got = 0;
  // A read may return fewer bytes than asked, so the loop reads until the buffer is full. A
  // timeout returns 0, and an error returns a negative value; both fail the ASSERT.
  while (got < sizeof buffer) {
    const int n = port.Read(number, {buffer + got, sizeof buffer - got});
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), sizeof buffer), all);
}

void ExpectSilenceEndsAReadAfterTheTimeout(SerialPort& port, int number) {
  // With 150 ms timeouts, the lower bound of 140 ms allows for timer rounding, and the 5 s upper
  // bound catches a read that ignores its timeout.
  ASSERT_EQ(port.SetTimeouts(number, 150, 150), 0);
  std::uint8_t byte = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.Read(number, {&byte, 1}), 0);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(140));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

void ExpectClearDropsReceivedBytes(SerialPort& port, int number, int farEnd) {
  ASSERT_EQ(port.SetTimeouts(number, 1000, 1000), 0);
  // The three bytes are written together, so after the first one is read the other two are
  // waiting. Clear reports dropping 2, and the short read that follows finds nothing, while the
  // later "O" still arrives.
  FarEndWrite(farEnd, "Nxy");
  std::uint8_t byte = 0;
  ASSERT_EQ(port.Read(number, {&byte, 1}), 1);  // the three bytes have arrived together
  ASSERT_EQ(port.Clear(number), 2);             // the two left unread
  ASSERT_EQ(port.SetTimeouts(number, 100, 100), 0);
  EXPECT_EQ(port.Read(number, {&byte, 1}), 0);
  FarEndWrite(farEnd, "O");
  ASSERT_EQ(port.SetTimeouts(number, 1000, 1000), 0);
  ASSERT_EQ(port.Read(number, {&byte, 1}), 1);
  EXPECT_EQ(byte, 'O');
}

void ExpectOnlyKnownLineSettings(SerialPort& port, int number) {
  // Each of the four known baud codes is accepted with the 8N1 line mode.
  for (const int code : {kBaud4800, kBaud9600, kBaud19200, kBaud38400}) {
    EXPECT_EQ(port.ConfigureLine(number, code, kLineMode8N1), 0) << code;
  }
  // Code 11 and line mode 2 are not among the known settings, and a negative read timeout is also
  // refused.
  EXPECT_EQ(port.ConfigureLine(number, 11, kLineMode8N1), kPortErrArg);
  EXPECT_EQ(port.ConfigureLine(number, kBaud9600, 2), kPortErrArg);
  EXPECT_EQ(port.SetTimeouts(number, -1, 5), kPortErrArg);
}

void ExpectOperationsNeedAnOpenPort(SerialPort& port, int closedNumber) {
  std::uint8_t byte = 0;
  struct Case {
    const char* name;
    int result;
  };
  // Every call in the table runs while the array is built, in order, before any result is checked.
  // Ports 0 and 5 lie outside COM1..COM4.
  const Case cases[] = {
      {"open port 0", port.Open(0)},
      {"open port 5", port.Open(5)},
      {"configure a closed port", port.ConfigureLine(closedNumber, kBaud9600, kLineMode8N1)},
      {"timeouts of a closed port", port.SetTimeouts(closedNumber, 100, 100)},
      {"write to a closed port", port.Write(closedNumber, View("x"))},
      {"read from a closed port", port.Read(closedNumber, {&byte, 1})},
      {"status of a closed port", port.LineStatus(closedNumber)},
      {"clear a closed port", port.Clear(closedNumber)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, kPortErrArg) << c.name;
  // Close returns 0 even for number 7, which is neither open nor in range.
  EXPECT_EQ(port.Close(7), 0);
  // After Open(5) is refused, the error message for that number names the port.
  EXPECT_NE(port.LastErrorMessage(5).find("COM5"), std::string::npos);
}
