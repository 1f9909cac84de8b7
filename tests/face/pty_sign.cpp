// Serving a sign machine on a pseudo-terminal for the face tests.
#include "tests/face/pty_sign.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Quiet time that completes a command ended by one end mark, as the virtual sign's default.
constexpr int kSettleMs = 50;
// The poll timeout: how often Serve wakes to look at stop_ and to add quiet time toward kSettleMs.
constexpr int kStopCheckMs = 20;

}  // namespace

PtySign::PtySign() {
  // cfmakeraw passes bytes unaltered, CREAD enables the receiver, and CLOCAL ignores the modem
  // control lines.
  termios raw{};
  ::cfmakeraw(&raw);
  raw.c_cflag |= CREAD | CLOCAL;
  int master = -1, slave = -1;
  char name[256] = {};
  // If openpty fails, no descriptors are kept and no thread starts, so the destructor has nothing
  // to join.
  if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return;
  master_ = UniqueFd(master);
  slave_ = UniqueFd(slave);
  devicePath_ = name;
  // The thread starts last, because Serve reads master_ and must find it already set.
  thread_ = std::thread([this] { Serve(); });
}

PtySign::~PtySign() {
  // Serve sees stop_ within one poll timeout, so join waits at most about kStopCheckMs plus one
  // pass of the loop.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

SignState PtySign::State() {
  // machine_ is also fed by the serving thread, so reads take the same lock.
  std::lock_guard lock(mutex_);
  return machine_.State();
}

void PtySign::Serve() {
  int quietMs = 0;
  while (!stop_) {
    pollfd fd{master_.Get(), POLLIN, 0};
    const int ready = ::poll(&fd, 1, kStopCheckMs);
    std::string answers;
    {
      std::lock_guard lock(mutex_);
      if (ready > 0 && (fd.revents & POLLIN) != 0) {
        std::uint8_t buffer[4096];
        const ssize_t got = ::read(master_.Get(), buffer, sizeof buffer);
        for (ssize_t i = 0; i < got; ++i) answers += machine_.Receive(buffer[i]);
        quietMs = 0;
      } else if (machine_.WantsIdle() && (quietMs += kStopCheckMs) >= kSettleMs) {
        answers = machine_.Idle();
      }
    }
    // The answers are written after the lock is released, so State() is not held up by the write;
    // the write's result is discarded.
    if (!answers.empty()) (void)!::write(master_.Get(), answers.data(), answers.size());
  }
}
