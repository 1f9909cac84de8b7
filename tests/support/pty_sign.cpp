// Serving a sign machine on a pseudo-terminal for the face tests.
#include "tests/support/pty_sign.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "tools/virtualsign/pace_gate.h"

namespace {

// Quiet time that completes a command ended by one end mark, as the virtual sign's default.
constexpr int kSettleMs = 50;
// Longest single poll, so stop_ is checked at least this often and the destructor's join returns
// soon after stop_ is set.
constexpr int kStopCheckMs = 20;

}  // namespace

// Raw mode passes bytes through unchanged; CREAD enables receiving and CLOCAL ignores modem
// control lines. When openpty fails the object keeps an empty device path and starts no thread.
PtySign::PtySign() {
  termios raw{};
  ::cfmakeraw(&raw);
  raw.c_cflag |= CREAD | CLOCAL;
  int master = -1, slave = -1;
  char name[256] = {};
  if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return;
  master_ = UniqueFd(master);
  slave_ = UniqueFd(slave);
  devicePath_ = name;
  thread_ = std::thread([this] { Serve(); });
}

PtySign::~PtySign() {
  // Serve tests stop_ on each pass, and each pass's poll lasts at most kStopCheckMs.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

SignState PtySign::State() {
  // Serve feeds the machine from its own thread, so the state is read under the same lock.
  std::lock_guard lock(mutex_);
  return machine_.State();
}

void PtySign::Serve() {
  // It reads as fast as the line its user configured delivers, as a sign does.
  PaceGate pace(0);
  auto lastByte = PaceGate::Clock::now();
  while (!stop_) {
    // The terminal's rate is read again on each pass, and any positive rate replaces the pace's
    // current one.
    if (const int rate = TerminalRate(master_.Get()); rate > 0) pace.SetRate(rate);
    const auto wait = pace.Wait(PaceGate::Clock::now());
    const bool mayRead = wait == PaceGate::Clock::duration::zero();
    // Poll waits the pace's delay rounded up to whole milliseconds, limited to 1..kStopCheckMs;
    // while a read is not yet allowed, POLLIN is not requested, so poll only times out.
    const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    pollfd fd{master_.Get(), static_cast<short>(mayRead ? POLLIN : 0), 0};
    const int ready =
        ::poll(&fd, 1, static_cast<int>(std::min<long long>(kStopCheckMs, std::max<long long>(1, waitMs))));
    std::string answers;
    {
      std::lock_guard lock(mutex_);
      const auto now = PaceGate::Clock::now();
      if (mayRead && ready > 0 && (fd.revents & POLLIN) != 0) {
        std::uint8_t buffer[4096];
        // The read takes no more than the pace allows now; FIONREAD then tells whether bytes are
        // still queued, and Consumed is told whether the queue is empty.
        const ssize_t got = ::read(master_.Get(), buffer, pace.Allowance(now, sizeof buffer));
        int waiting = 0;
        if (::ioctl(master_.Get(), FIONREAD, &waiting) != 0) waiting = 0;
        if (got > 0) pace.Consumed(static_cast<std::size_t>(got), now, waiting == 0);
        for (ssize_t i = 0; i < got; ++i) answers += machine_.Receive(buffer[i]);
        lastByte = now;
      } else if (machine_.WantsIdle() && now - lastByte >= std::chrono::milliseconds(kSettleMs)) {
        answers = machine_.Idle();
      }
    }
    // Answers are written after the lock is released, and the result of the write is ignored.
    if (!answers.empty()) (void)!::write(master_.Get(), answers.data(), answers.size());
  }
}
