// The virtual sign's I/O: its line (pseudo-terminal or TCP clients), signals, pacing, settle time, log and state files.
#include "tools/virtualsign/sign_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

#include "model/deadline.h"
#include "model/file_io.h"
#include "model/unique_fd.h"
#include "tools/virtualsign/pace_gate.h"
#include "tools/virtualsign/port_claim.h"
#include "tools/virtualsign/sign_endpoint.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadBatch = 4096;
constexpr int kAnswerWriteTimeoutMs = 1000;

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

// Stops on SIGTERM and SIGINT through a descriptor, so that no wait can miss them.
Result<UniqueFd> StopSignals() {
  const sigset_t set = StopSignalSet();
  if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return Failure{"the stop signals cannot be blocked"};
  const int fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
  if (fd < 0) return Failure{std::string("signalfd: ") + std::strerror(errno)};
  return UniqueFd(fd);
}

class SignLine {
 public:
  SignLine(const VirtualSignOptions& options, SignEndpoint& endpoint, const SignWatcher& watcher)
      : options_(options),
        endpoint_(endpoint),
        watcher_(watcher),
        machine_(options.behaviour),
        pace_(options.paceBaud) {}

  Status OpenFiles() {
    if (options_.logFile) {
      log_.open(*options_.logFile, std::ios::app);
      if (!log_) return Failure{options_.logFile->string() + ": cannot open the log"};
    }
    return SaveState();
  }

  // Serves the line until a stop signal or a planned hang-up. A TCP sign
  // serves one client at a time: the next one waits until the last has gone.
  Status Serve(int stopFd) {
    for (;;) {
      const auto now = Clock::now();
      const bool connected = endpoint_.line.Valid();
      const bool mayRead = pace_.Wait(now) == Clock::duration::zero();
      int timeout = -1;
      if (!mayRead) timeout = PollMillisecondsUntil(now + pace_.Wait(now));
      if (mayRead && machine_.WantsIdle()) timeout = PollMillisecondsUntil(lastByte_ + settle());

      // A paced client is not watched at all: a reset would show as a hang-up
      // at once, while bytes it sent before are still waiting to be read.
      int watched = connected ? endpoint_.line.Get() : endpoint_.listener.Get();
      if (connected && !mayRead && endpoint_.ServesClients()) watched = -1;
      const short wanted = !connected || mayRead ? POLLIN : 0;
      pollfd fds[2] = {{stopFd, POLLIN, 0}, {watched, wanted, 0}};
      const int ready = ::poll(fds, 2, timeout);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return Failure{std::string("poll: ") + std::strerror(errno)};
      if (fds[0].revents != 0) return {};
      if (!connected && (fds[1].revents & POLLIN) != 0) {
        (void)endpoint_.AcceptClient();  // a client gone before its turn leaves nothing to serve
      } else if (connected && (fds[1].revents & POLLIN) != 0) {
        if (Status received = ReceiveBatch(); !received) return received;
        if (hungUp_) return {};
      } else if ((fds[1].revents & (POLLERR | POLLHUP)) != 0) {
        if (!endpoint_.ServesClients()) return Failure{"the pseudo-terminal failed"};
        endpoint_.line.Reset();  // the client has gone; the next one may come
      } else if (mayRead && machine_.WantsIdle() && Clock::now() >= lastByte_ + settle()) {
        const std::string answers = machine_.Idle();
        if (Status flushed = Flush(); !flushed) return flushed;
        Send(answers);
      }
    }
  }

 private:
  Clock::duration settle() const { return std::chrono::milliseconds(options_.settleMs); }

  Status ReceiveBatch() {
    std::uint8_t buffer[kReadBatch];
    std::size_t most = pace_.Allowance(Clock::now(), sizeof buffer);
    if (options_.hangupAfter) most = std::min(most, *options_.hangupAfter - received_);
    const ssize_t got = ::read(endpoint_.line.Get(), buffer, most);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return {};
    if (got <= 0 && endpoint_.ServesClients()) {
      // The client has closed or reset its connection; the bytes it sent before have been read.
      endpoint_.line.Reset();
      return {};
    }
    if (got <= 0) return Failure{std::string("read: ") + std::strerror(errno)};
    const auto now = Clock::now();
    // Bytes still waiting mean the line is busy: they keep arriving at its rate.
    int waiting = 0;
    if (::ioctl(endpoint_.line.Get(), FIONREAD, &waiting) != 0) waiting = 0;
    pace_.Consumed(static_cast<std::size_t>(got), now, waiting == 0);
    lastByte_ = now;
    std::string answers;
    for (ssize_t i = 0; i < got; ++i) answers += machine_.Receive(buffer[i]);
    received_ += static_cast<std::size_t>(got);
    // Log and state are on disk before the answers leave, so whoever has read
    // an answer finds the command it answers recorded.
    if (Status flushed = Flush(); !flushed) return flushed;
    Send(answers);
    if (options_.hangupAfter && received_ >= *options_.hangupAfter) {
      Log("{\"event\":\"hangup\",\"afterBytes\":" + std::to_string(received_) + "}");
      // Closing both sides hangs up the user's end of the line; a client's connection just closes.
      endpoint_.keepOpen.Reset();
      endpoint_.line.Reset();
      hungUp_ = true;
    }
    return {};
  }

  // Answers made while no client is connected are lost, as on a device server's line.
  void Send(const std::string& bytes) {
    if (!endpoint_.line.Valid()) return;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t put = ::write(endpoint_.line.Get(), bytes.data() + sent, bytes.size() - sent);
      if (put > 0) {
        sent += static_cast<std::size_t>(put);
        continue;
      }
      if (put < 0 && errno == EINTR) continue;
      pollfd wait{endpoint_.line.Get(), POLLOUT, 0};
      if (put < 0 && errno != EAGAIN) break;
      if (::poll(&wait, 1, kAnswerWriteTimeoutMs) <= 0) break;  // nobody reads: the answer is lost
    }
  }

  Status Flush() {
    for (const std::string& line : machine_.TakeLog()) Log(line);
    const bool changed = machine_.TakeStateChange();
    auto commands = machine_.TakeCommands();
    if (watcher_.received && !commands.empty())
      watcher_.received(changed ? &machine_.State() : nullptr, std::move(commands));
    if (changed) return SaveState();
    return {};
  }

  void Log(const std::string& line) {
    if (log_.is_open()) log_ << line << '\n' << std::flush;
  }

  Status SaveState() {
    if (!options_.stateFile) return {};
    const std::string json = machine_.State().ToJson() + "\n";
    return WriteFileAtomically(*options_.stateFile, {reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
  }

  const VirtualSignOptions& options_;
  SignEndpoint& endpoint_;
  const SignWatcher& watcher_;
  SignMachine machine_;
  PaceGate pace_;
  std::ofstream log_;
  Clock::time_point lastByte_{};
  std::size_t received_ = 0;
  bool hungUp_ = false;
};

int Fail(const std::string& reason) {
  std::cerr << "virtualsign: " << reason << "\n";
  return 1;
}

}  // namespace

void BlockStopSignals() {
  const sigset_t set = StopSignalSet();
  ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int RunVirtualSign(const VirtualSignOptions& options, pid_t parent, const SignWatcher& watcher) {
  auto stop = StopSignals();
  if (!stop) return Fail(stop.Reason());
  // The sign ends with the process that started it, even when that one is killed.
  if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return Fail(std::string("prctl: ") + std::strerror(errno));
  if (::getppid() != parent) return 0;

  // A client that goes while the sign answers it must not end the sign.
  ::signal(SIGPIPE, SIG_IGN);

  auto endpoint = options.listen ? ListenOn(*options.listen) : OpenPseudoTerminal();
  if (!endpoint) return Fail(endpoint.Reason());
  // Either registration lasts as long as the sign.
  std::optional<PortClaim> claim;
  if (options.registerFolder || options.registerFree) {
    auto claimed = options.registerFolder
                       ? ClaimPort(*options.registerFolder, options.registerPort, endpoint->address)
                       : ClaimFreePort(*options.registerFree, endpoint->address, options.defaultDevices);
    if (!claimed) return Fail(claimed.Reason());
    claim.emplace(std::move(*claimed));
  }
  SignLine line(options, *endpoint, watcher);
  if (Status opened = line.OpenFiles(); !opened) return Fail(opened.Reason());

  std::cout << endpoint->address << std::endl;
  if (options.registerFree) std::cout << "COM" << claim->Port() << std::endl;
  if (watcher.started) watcher.started(endpoint->address, claim ? claim->Port() : 0);
  if (Status served = line.Serve(stop->Get()); !served) return Fail(served.Reason());
  return 0;
}
