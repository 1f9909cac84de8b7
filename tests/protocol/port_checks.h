// Checks that every kind of port passes, shared by the terminal, TCP and router tests;
// the test plays the far end of the line through a descriptor.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/serial_port.h"

std::span<const std::uint8_t> View(std::string_view text);

// What arrived at the far end, waiting at most a second for each part.
std::string FarEndRead(int fd, std::size_t count);
// Sends bytes from the far end.
void FarEndWrite(int fd, std::string_view bytes);

// Bytes the line does not treat as text pass unchanged both ways on an open port.
void ExpectBytesGoBothWaysUnchanged(SerialPort& port, int number, int farEnd);
// A read of silence returns nothing once the read timeout has passed, and not before.
void ExpectSilenceEndsAReadAfterTheTimeout(SerialPort& port, int number);
// Clear drops what has arrived and keeps what comes after.
void ExpectClearDropsReceivedBytes(SerialPort& port, int number, int farEnd);
// The four baud codes with line mode 3 are taken; other codes, modes and
// negative timeouts are the caller's mistake.
void ExpectOnlyKnownLineSettings(SerialPort& port, int number);
// On a port that is not open every operation but Close is the caller's mistake,
// as are the numbers outside COM1..COM4.
void ExpectOperationsNeedAnOpenPort(SerialPort& port, int closedNumber);
