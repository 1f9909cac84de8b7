// The serial-port component: the eight port operations every caller goes through.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/deadline.h"

// Ports are numbered 1..4 (COM1..COM4).
inline constexpr int kFirstComPort = 1;
inline constexpr int kComPortCount = 4;

inline constexpr bool IsComPort(int port) { return port >= kFirstComPort && port < kFirstComPort + kComPortCount; }

// Negative results. kPortErrArg means a bug in the caller (a port outside 1..4,
// a port that is not open, an unknown baud code or line mode); kPortErrFail an
// operating-system failure; kPortErrGone a device that vanished (unplugged,
// hung up, the far end of a pseudo-terminal closed). LastErrorMessage() tells more.
inline constexpr int kPortErrArg = -1;
inline constexpr int kPortErrFail = -2;
inline constexpr int kPortErrGone = -3;

// Baud codes of the configure operation and their rates in bit/s.
inline constexpr int kBaud4800 = 10;
inline constexpr int kBaud9600 = 12;
inline constexpr int kBaud19200 = 13;
inline constexpr int kBaud38400 = 14;

struct BaudChoice {
  int code;
  int rate;
};
// In the order of the speed lists ("4800", "9600", "19200", "38400").
inline constexpr std::array<BaudChoice, 4> kBaudChoices{{
    {kBaud4800, 4800},
    {kBaud9600, 9600},
    {kBaud19200, 19200},
    {kBaud38400, 38400},
}};

// Rate in bit/s of a baud code; 0 for an unknown code.
inline constexpr int BaudRateOfCode(int code) {
  for (const BaudChoice& choice : kBaudChoices) {
    if (choice.code == code) return choice.rate;
  }
  return 0;
}

// Line mode 3: 8 data bits, no parity, 1 stop bit, no flow control.
inline constexpr int kLineMode8N1 = 3;

// Line status bits; kLineCarrier is the one callers look at.
inline constexpr int kLineCts = 0x01;
inline constexpr int kLineDsr = 0x02;
inline constexpr int kLineRing = 0x04;
inline constexpr int kLineCarrier = 0x08;

// Every operation takes the port number and returns a negative error code on
// failure; nothing throws. Results are meant to be looked at: a caller that
// ignores one says why. Operations on a port that is not open fail with
// kPortErrArg, except Close, which always succeeds.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // 0 when the port is open (also when it already was); negative otherwise.
  [[nodiscard]] virtual int Open(int port) = 0;
  // Closes the port if it is open. Always 0.
  virtual int Close(int port) = 0;
  // Sets the speed (a baud code) and the line mode (kLineMode8N1). 0 or negative.
  [[nodiscard]] virtual int ConfigureLine(int port, int baudCode, int lineMode) = 0;
  // A read waits at most totalMs for its bytes and at most intervalMs between
  // two bytes; a write waits at most totalMs for the line to take its bytes.
  // Until set, both are 5000 ms. 0 or negative.
  [[nodiscard]] virtual int SetTimeouts(int port, int totalMs, int intervalMs) = 0;
  // Writes the bytes in order. Returns how many were taken: fewer than asked
  // means the write timeout passed first. Negative on failure.
  [[nodiscard]] virtual int Write(int port, std::span<const std::uint8_t> bytes) = 0;
  // Reads up to buffer.size() bytes. Returns how many arrived: fewer than asked
  // (0 included) means the read timeout passed first. Negative on failure,
  // kPortErrGone when the device has vanished.
  [[nodiscard]] virtual int Read(int port, std::span<std::uint8_t> buffer) = 0;
  // The kLine* bits of the modem lines, or negative when the device cannot
  // report them (a pseudo-terminal cannot), which callers take as no carrier.
  [[nodiscard]] virtual int LineStatus(int port) = 0;
  // Discards received bytes not yet read. How many it discarded, or negative.
  [[nodiscard]] virtual int Clear(int port) = 0;

  // The fastest the line carries bytes, in bit/s: the configured speed of a
  // serial line; a device server's line, whose speed is its own, counts at
  // the fastest speed there is. No answer can come before its block has had
  // this time on the line.
  [[nodiscard]] virtual int LineRate(int port) const = 0;
  // The clock the waits for answers are measured on.
  [[nodiscard]] virtual SteadyClock::time_point Now() const = 0;

  // The reason behind the last negative result on the port, for messages.
  virtual std::string LastErrorMessage(int port) const = 0;
};
