// Poll-bounded reads and writes shared by the terminal and TCP ports.
#include "protocol/bounded_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "model/deadline.h"

namespace {

// Reads errno at once, so it must be called straight after the failing call, before anything else
// can change errno.
Transfer Failed(std::size_t bytes, const char* call) { return {bytes, false, errno, call}; }

}  // namespace

Transfer ReadWithin(int fd, std::span<std::uint8_t> buffer, int totalMs, int intervalMs) {
  // The deadline is fixed once, so polls resumed after EINTR or EAGAIN share the same totalMs
  // rather than starting it afresh.
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(totalMs);
  std::size_t got = 0;
  while (got < buffer.size()) {
    int wait = PollMillisecondsUntil(deadline);
    // After the first byte a quiet gap of intervalMs ends the read; e.g. with totalMs 1000 and
    // intervalMs 50, the first byte may take up to a second, each later one only 50 ms.
    if (got > 0) wait = std::min(wait, intervalMs);
    pollfd ready{fd, POLLIN, 0};
    const int events = ::poll(&ready, 1, wait);
    if (events < 0 && errno == EINTR) continue;
    if (events < 0) return Failed(got, "poll");
    // A poll timeout hands over what came so far, which is how a short count with neither hungUp
    // nor error comes about.
    if (events == 0) break;
    // Woken without POLLIN means a hang-up or error condition with nothing left to read.
    if ((ready.revents & POLLIN) == 0) {
      if (got > 0) break;  // hand over what came; the next call reports the loss
      return {0, true, 0, nullptr};
    }
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      if (got > 0) break;
      if (n == 0) return {0, true, 0, nullptr};  // end of file: the far end has gone
      return Failed(0, "read");
    }
  }
  return {got, false, 0, nullptr};
}

Transfer WriteWithin(int fd, std::span<const std::uint8_t> bytes, int totalMs, Descriptor kind) {
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(totalMs);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const std::uint8_t* from = bytes.data() + written;
    const std::size_t left = bytes.size() - written;
    const ssize_t put =
        kind == Descriptor::Socket ? ::send(fd, from, left, MSG_NOSIGNAL | MSG_DONTWAIT) : ::write(fd, from, left);
    if (put > 0) {
      written += static_cast<std::size_t>(put);
      continue;
    }
    // A write that took nothing, like EAGAIN, falls through to wait for POLLOUT.
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno != EAGAIN) return Failed(written, "write");
    // The line is full: wait until it takes more, or the timeout.
    pollfd wait{fd, POLLOUT, 0};
    const int ready = ::poll(&wait, 1, PollMillisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Failed(written, "poll");
    // Timeout: the bytes written so far are returned with no flag set.
    if (ready == 0) break;
    if ((wait.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return {written, true, 0, nullptr};
  }
  return {written, false, 0, nullptr};
}
