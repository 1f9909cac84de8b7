// Reads and writes on a non-blocking descriptor, every wait bounded by poll().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How a bounded transfer ended. Fewer bytes than asked with neither hungUp nor
// error means the timeout passed first.
struct Transfer {
  std::size_t bytes = 0;       // moved before the end
  bool hungUp = false;         // the far end has gone (end of file, or a hang-up with nothing to read)
  int error = 0;               // errno of a failed call, 0 when none
  const char* call = nullptr;  // which call failed: "poll", "read" or "write"
};

// Reads up to buffer.size() bytes, waiting at most totalMs in all and at most
// intervalMs after the first byte. Bytes read before a hang-up or an error are
// handed over first; the next call reports the end.
Transfer ReadWithin(int fd, std::span<std::uint8_t> buffer, int totalMs, int intervalMs);

// Writes the bytes in order, waiting at most totalMs for the descriptor to take
// them. A socket is written without SIGPIPE, so that a closed connection is an
// error value rather than the end of the program.
enum class Descriptor { Terminal, Socket };
Transfer WriteWithin(int fd, std::span<const std::uint8_t> bytes, int totalMs, Descriptor kind);
