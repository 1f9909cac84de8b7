// Serial device servers over raw TCP: connect within a bound, poll() for every wait, errors as values.
#include "protocol/tcp_port.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/deadline.h"
#include "protocol/bounded_io.h"
#include "protocol/host_lookup.h"

namespace {

// Length of each poll() in Connect, and so how often the idle hook runs while a connection is
// pending.
constexpr int kIdleSliceMs = 50;
// A server that vanishes without a word (power lost, cable pulled) is noticed
// after about a minute of silence instead of the system's two hours.
constexpr int kKeepIdleSeconds = 30;
constexpr int kKeepIntervalSeconds = 10;
constexpr int kKeepProbes = 3;

// Errors after which the connection is not coming back.
bool IsConnectionLost(int error) {
  // These errors map to kPortErrGone; any other errno gives kPortErrFail.
  return error == ECONNRESET || error == EPIPE || error == ETIMEDOUT || error == EHOSTUNREACH || error == ENETUNREACH ||
         error == ENOTCONN || error == ECONNABORTED;
}

// The error that a non-blocking connect or a broken connection left on the socket, or getsockopt's
// own errno when asking for it fails.
int PendingSocketError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

bool SetOption(int fd, int level, int name, int value) {
  return ::setsockopt(fd, level, name, &value, sizeof value) == 0;
}

// Small writes go out at once (a checkpoint's answer waits on them), and a
// dead server is found by keepalive probes.
bool SetConnectionOptions(int fd) {
  // The && chain stops at the first option that fails, leaving errno as that setsockopt set it for
  // the caller's message.
  return SetOption(fd, IPPROTO_TCP, TCP_NODELAY, 1) && SetOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1) &&
         SetOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepIdleSeconds) &&
         SetOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepIntervalSeconds) &&
         SetOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepProbes);
}

}  // namespace

TcpPort::TcpPort(std::chrono::milliseconds connectTimeout) : connectTimeout_(connectTimeout) {}

TcpPort::~TcpPort() {
  // Every port in the COM range is closed, so no connection stays open past the object.
  for (int port = kFirstComPort; port < kFirstComPort + kComPortCount; ++port) Close(port);
}

void TcpPort::MapPort(int port, TcpAddress server) {
  // An unknown port number is ignored; an open connection keeps its socket until it is closed and
  // opened again.
  if (Connection* connection = connections_.At(port)) connection->server = std::move(server);
}

// A hang-up with a pending socket error reads as a lost connection, one without as an orderly
// close; a failed call is kPortErrGone only for the errors IsConnectionLost lists.
int TcpPort::ResultOf(Connection& connection, const Transfer& transfer) {
  if (transfer.hungUp) {
    const int error = PendingSocketError(connection.fd.Get());
    return connection.Fail(kPortErrGone, error != 0 ? "connection lost" : "closed by the peer", error);
  }
  if (transfer.call != nullptr) {
    return connection.Fail(IsConnectionLost(transfer.error) ? kPortErrGone : kPortErrFail,
                           std::string(transfer.call) + " failed", transfer.error);
  }
  return static_cast<int>(transfer.bytes);
}

Result<UniqueFd> TcpPort::Connect(const TcpAddress& server) {
  // One deadline covers the name lookup and every address tried, so the whole of Open is bounded
  // by connectTimeout_.
  const auto deadline = SteadyClock::now() + connectTimeout_;
  const auto addresses = LookUpHost(server, LookupUse::Connect, deadline, idleHook_);
  if (!addresses) return Failure{addresses.Reason()};
  // Overwritten by each address that fails, so the last failure is reported; it stays as it is
  // only when the lookup gave no address.
  std::string reason = "cannot connect: no address";
  // Each address in the resolver's order (IPv6 and IPv4 of one name), within the one deadline.
  for (const SocketAddress& address : *addresses) {
    UniqueFd socket(::socket(address.Family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP));
    // A non-blocking connect normally fails with EINPROGRESS; its outcome is then learned by
    // waiting for the socket to become writable.
    if (!socket.Valid() || (::connect(socket.Get(), address.Get(), address.length) != 0 && errno != EINPROGRESS)) {
      reason = std::string("cannot connect: ") + std::strerror(errno);
      continue;
    }
    int error = 0;
    for (;;) {
      pollfd ready{socket.Get(), POLLOUT, 0};
      // Short slices instead of one long wait let the idle hook run; the deadline bounds the last
      // slice.
      const int events = ::poll(&ready, 1, std::min(kIdleSliceMs, PollMillisecondsUntil(deadline)));
      if (events < 0 && errno == EINTR) continue;
      if (events < 0) return Failure{std::string("poll failed: ") + std::strerror(errno)};
      if (events > 0) {
        error = PendingSocketError(socket.Get());
        break;
      }
      if (SteadyClock::now() >= deadline) {
        // A timeout ends the whole attempt, not just this address: the shared deadline has passed,
        // so a later address would get no time.
        return Failure{"cannot connect: timed out after " + std::to_string(connectTimeout_.count()) + " ms"};
      }
      if (idleHook_) idleHook_();
    }
    if (error != 0) {
      reason = std::string("cannot connect: ") + std::strerror(error);
      continue;
    }
    // A connected socket whose options cannot be set is not handed out.
    if (!SetConnectionOptions(socket.Get())) {
      return Failure{std::string("cannot set the connection's options: ") + std::strerror(errno)};
    }
    return socket;
  }
  return Failure{reason};
}

int TcpPort::Open(int port) {
  Connection* connection = connections_.Named(port);
  if (connection == nullptr) return kPortErrArg;
  // An open connection is kept, so a second Open returns 0 without reconnecting.
  if (connection->fd.Valid()) return 0;
  if (!connection->server) {
    // With no server mapped there is no URL, so the error names the port as COMn.
    connection->name = "COM" + std::to_string(port);
    return connection->Fail(kPortErrFail, "leads to no server", 0);
  }
  connection->name = TcpUrlOf(*connection->server);
  auto socket = Connect(*connection->server);
  if (!socket) return connection->Fail(kPortErrFail, socket.Reason(), 0);
  connection->Opened(std::move(*socket));
  return 0;
}

int TcpPort::Close(int port) {
  if (Connection* connection = connections_.At(port)) connection->fd.Reset();
  return 0;
}

int TcpPort::ConfigureLine(int port, int baudCode, int lineMode) {
  Connection* connection = connections_.Open(port);
  if (connection == nullptr) return kPortErrArg;
  // Example: kBaud9600 with kLineMode8N1 returns 0 and changes nothing; an unknown baud code fails
  // with kPortErrArg.
  if (BaudRateOfCode(baudCode) == 0 || lineMode != kLineMode8N1) {
    return connection->Fail(kPortErrArg, "unsupported baud code or line mode", 0);
  }
  return 0;
}

int TcpPort::SetTimeouts(int port, int totalMs, int intervalMs) {
  return connections_.SetTimeouts(port, totalMs, intervalMs);
}

int TcpPort::Write(int port, std::span<const std::uint8_t> bytes) {
  Connection* connection = connections_.Open(port);
  if (connection == nullptr) return kPortErrArg;
  return ResultOf(*connection, WriteWithin(connection->fd.Get(), bytes, connection->totalMs, Descriptor::Socket));
}

int TcpPort::Read(int port, std::span<std::uint8_t> buffer) {
  Connection* connection = connections_.Open(port);
  if (connection == nullptr) return kPortErrArg;
  return ResultOf(*connection, ReadWithin(connection->fd.Get(), buffer, connection->totalMs, connection->intervalMs));
}

int TcpPort::LineStatus(int port) {
  Connection* connection = connections_.Open(port);
  if (connection == nullptr) return kPortErrArg;
  // A zero timeout makes this a snapshot; POLLRDHUP reports a peer that has shut down its sending
  // side.
  pollfd state{connection->fd.Get(), POLLRDHUP, 0};
  if (::poll(&state, 1, 0) < 0) return connection->Fail(kPortErrFail, "poll failed", errno);
  // The connection is the carrier: it stands until the server closes it.
  return (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0 ? 0 : kLineCarrier;
}

int TcpPort::Clear(int port) {
  Connection* connection = connections_.Open(port);
  if (connection == nullptr) return kPortErrArg;
  const int fd = connection->fd.Get();
  int pending = 0;
  // FIONREAD fixes how many bytes to drop before draining starts; bytes that arrive later stay for
  // the next Read.
  if (::ioctl(fd, FIONREAD, &pending) != 0) return connection->Fail(kPortErrFail, "cannot clear", errno);
  std::array<std::uint8_t, 4096> scrap{};
  int discarded = 0;
  // Only what has arrived: a server that keeps sending must not hold the call.
  while (discarded < pending) {
    // MSG_DONTWAIT keeps each recv from blocking; a read that gets nothing or fails ends the drain
    // early.
    const ssize_t n = ::recv(fd, scrap.data(), std::min<std::size_t>(scrap.size(), pending - discarded), MSG_DONTWAIT);
    if (n <= 0) break;  // an end or an error shows below
    discarded += static_cast<int>(n);
  }
  // A connection the server has closed is told now, not met by the next stream.
  const ssize_t n = ::recv(fd, scrap.data(), 1, MSG_PEEK | MSG_DONTWAIT);
  if (n == 0) return connection->Fail(kPortErrGone, "closed by the peer", 0);
  if (n < 0 && errno != EAGAIN && errno != EINTR) {
    const int error = errno;
    return connection->Fail(IsConnectionLost(error) ? kPortErrGone : kPortErrFail, "cannot clear", error);
  }
  // The number of bytes dropped, which is below pending when the drain stopped early.
  return discarded;
}

int TcpPort::LineRate(int port) const {
  const Connection* connection = connections_.At(port);
  return connection != nullptr && connection->fd.Valid() ? BaudRateOfCode(kBaud38400) : 0;
}

std::string TcpPort::LastErrorMessage(int port) const { return connections_.LastErrorMessage(port); }
