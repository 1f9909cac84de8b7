// The hostile peers' thread: plays its script on the line and drops what the program writes.
#include "tests/protocol/hostile_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <random>

#include "tests/protocol/loopback_socket.h"

namespace {

using Clock = std::chrono::steady_clock;

// Rounds the time left up to whole milliseconds, so that a poll with this timeout does not wake
// just before the deadline and spin. The result is never negative: with 2.3 ms left it gives 3,
// and once the time is past it gives 0, where a negative value would make poll wait forever.
int MillisecondsUntil(Clock::time_point when) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - Clock::now()).count();
  return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

PeerScript FloodScript() {
  // The fixed seed gives the same flood bytes on every run, so a failure can be repeated.
  std::mt19937 random(18);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  // A burst as long as the whole pattern, with no gap and no lasting, sends the full pattern again
  // and again for as long as the peer runs. The last bytes are never reached.
  return {bytes, bytes.size(), std::chrono::milliseconds(0), std::chrono::milliseconds(0), ""};
}

PeerScript DripScript(std::chrono::milliseconds gap, std::chrono::milliseconds lasting) {
  // Bursts of one "x", each gap apart, until lasting ends; then the single "O".
  return {"x", 1, gap, lasting, "O"};
}

HostilePeer::HostilePeer(SignLine line, PeerScript script) : script_(std::move(script)) {
  if (line == SignLine::Tcp) {
    // Backlog 4 lets the program's connections queue until Serve accepts them one at a time.
    LoopbackSocket server = BindLoopback("127.0.0.1", 4);
    line_ = std::move(server.fd);
    address_ = "tcp://127.0.0.1:" + std::to_string(server.address.port);
    listens_ = true;
  } else {
    // cfmakeraw gives a raw line mode, so the pseudo-terminal passes every byte unchanged in both
    // directions.
    termios raw{};
    ::cfmakeraw(&raw);
    int master = -1, slave = -1;
    char name[256] = {};
    // If openpty fails, line_ stays invalid and address_ stays empty.
    if (::openpty(&master, &slave, name, &raw, nullptr) == 0) {
      line_ = UniqueFd(master);
      // Holding the slave side open keeps the master from seeing a hangup while no program has the
      // device open.
      keepOpen_ = UniqueFd(slave);
      ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
      address_ = name;
    }
  }
  // A self-pipe is used for stopping: the destructor writes one byte, and the poll in Serve and in
  // Play sees stopRead_ become readable.
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) == 0) {
    stopRead_ = UniqueFd(pipeFds[0]);
    stopWrite_ = UniqueFd(pipeFds[1]);
  }
  // The thread starts last, because Serve reads every member set above.
  thread_ = std::thread([this] { Serve(); });
}

HostilePeer::~HostilePeer() {
  // The stop byte must be written before the join, or the thread would keep polling and the join
  // would never return.
  const char stop = 1;
  (void)::write(stopWrite_.Get(), &stop, 1);
  thread_.join();
}

void HostilePeer::Serve() {
  // On a pseudo-terminal the script is played once on the master side. Play returns only when the
  // peer is stopped, because each of its other exits needs listens_.
  if (!listens_) {
    Play(line_.Get());
    return;
  }
  for (;;) {
    pollfd fds[2] = {{stopRead_.Get(), POLLIN, 0}, {line_.Get(), POLLIN, 0}};
    // A wait interrupted by a signal goes round again; any other poll error ends serving.
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
    // Any event on the stop pipe ends serving, even when a connection is also waiting.
    if (fds[0].revents != 0) return;
    if ((fds[1].revents & POLLIN) == 0) continue;
    // Connections are served one at a time. An accept that fails gives an invalid fd, and the loop
    // skips it.
    UniqueFd client(::accept4(line_.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    // Play returns false when the peer is stopped, which ends Serve. It returns true when the
    // client has gone, and the loop then waits for the next connection.
    if (client.Valid() && !Play(client.Get())) return;
  }
}

bool HostilePeer::Play(int fd) {
  const auto start = Clock::now();
  // A lasting of zero means the script plays until the peer is stopped.
  const bool endless = script_.lasting.count() == 0;
  std::size_t next = 0;  // in the pattern
  std::string pending;   // of the current burst
  bool lastSent = false;
  auto due = start;
  std::array<char, 4096> scrap{};
  for (;;) {
    const auto now = Clock::now();
    const bool playing = endless || now < start + script_.lasting;
    // A new burst is built only after the previous one has been fully sent and the gap has passed.
    // With gap 100 ms and burst 1, one byte leaves about every 100 ms. With gap 0, due is already
    // now, so the next burst follows as soon as the line takes the last one.
    if (pending.empty() && playing && now >= due) {
      // next keeps counting across bursts, so the pattern runs on cyclically. With the 4096-byte
      // flood pattern and a burst of 4096, every burst is the whole pattern again.
      for (std::size_t i = 0; i < script_.burst; ++i) pending += script_.pattern[next++ % script_.pattern.size()];
      due = now + script_.gap;
    }
    // After lasting ends and the last burst has drained, the last bytes are queued exactly once.
    if (pending.empty() && !playing && !lastSent) {
      pending = script_.last;
      lastSent = true;
    }
    // The wait is unbounded while bytes are pending, because POLLOUT wakes the loop, and also once
    // playing is over. Only while waiting out a gap is there a deadline, due.
    const int wait = !pending.empty() ? -1 : playing ? MillisecondsUntil(due) : -1;
    pollfd fds[2] = {{stopRead_.Get(), POLLIN, 0},
                     {fd, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0}};
    const int ready = ::poll(fds, 2, pending.empty() ? wait : -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || fds[0].revents != 0) return false;
    if ((fds[1].revents & POLLIN) != 0) {
      // What the program writes is read and dropped, so that its writes never block on a full
      // buffer.
      const ssize_t got = ::read(fd, scrap.data(), scrap.size());
      // End of file means the client has gone only on a socket; on the pseudo-terminal the loop
      // goes on.
      if (got == 0 && listens_) return true;  // the client has gone
    }
    if ((fds[1].revents & POLLOUT) != 0 && !pending.empty()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a
      // SIGPIPE. On the pseudo-terminal send fails with ENOTSOCK, and the bytes go out through
      // write instead.
      const ssize_t put = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      const ssize_t written = put < 0 && errno == ENOTSOCK ? ::write(fd, pending.data(), pending.size()) : put;
      // A partial write drops only the bytes that were taken; the rest is sent on a later round.
      if (written > 0) pending.erase(0, static_cast<std::size_t>(written));
      // A real write error ends this client on TCP. EAGAIN and EINTR only mean the bytes should be
      // tried again.
      if (written < 0 && errno != EAGAIN && errno != EINTR && listens_) return true;
    }
    // A hangup or error on a socket ends the client; on the pseudo-terminal the peer keeps going.
    if ((fds[1].revents & (POLLHUP | POLLERR)) != 0 && listens_) return true;
  }
}
