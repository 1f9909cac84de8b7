// Opening the virtual sign's pseudo-terminal or its listening socket, and taking clients.
#include "tools/virtualsign/sign_endpoint.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>

#include <cerrno>
#include <cstring>

#include "protocol/host_lookup.h"

namespace {

// Listen backlog: clients the kernel queues while one client is served, since the loop accepts the
// next only after the line has been reset.
constexpr int kWaitingClients = 16;
// Deadline for resolving the host given to ListenOn.
constexpr auto kLookupTime = std::chrono::seconds(5);

// Reads errno, so it has to be called right after the failing call, before anything else can
// change errno.
std::string SystemError(const std::string& call) { return call + ": " + std::strerror(errno); }

}  // namespace

// The terminal is raw at 9600 baud; a client must open the device path stored in address.
Result<SignEndpoint> OpenPseudoTerminal() {
  termios raw{};
  ::cfmakeraw(&raw);
  // CREAD turns the receiver on and CLOCAL ignores the modem-control lines, so no carrier is
  // needed for bytes to flow.
  raw.c_cflag |= CREAD | CLOCAL;
  ::cfsetispeed(&raw, B9600);
  ::cfsetospeed(&raw, B9600);
  int master = -1;
  int slave = -1;
  // openpty writes the slave's device path here, and it becomes the address the sign prints first.
  char name[256] = {};
  if (::openpty(&master, &slave, name, &raw, nullptr) != 0) return Failure{SystemError("openpty")};
  // Both sides are owned from here on, so any later return closes them; only the master is made
  // non-blocking, because keepOpen is never read.
  SignEndpoint terminal{UniqueFd(master), UniqueFd(slave), UniqueFd(), name};
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  return terminal;
}

// Tries the resolved addresses in order and keeps the first that binds and listens; reason holds
// the last failure, or the plain message when the lookup found none.
Result<SignEndpoint> ListenOn(const TcpAddress& address) {
  const auto addresses = LookUpHost(address, LookupUse::Listen, SteadyClock::now() + kLookupTime);
  if (!addresses) return Failure{addresses.Reason()};
  std::string reason = "cannot listen on " + TcpUrlOf(address);
  for (const SocketAddress& candidate : *addresses) {
    UniqueFd listener(::socket(candidate.Family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP));
    const int reuse = 1;
    // SO_REUSEADDR lets a restarted sign bind the same port again while old connections still
    // linger.
    if (!listener.Valid() || ::setsockopt(listener.Get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0 ||
        ::bind(listener.Get(), candidate.Get(), candidate.length) != 0 ||
        ::listen(listener.Get(), kWaitingClients) != 0) {
      reason = SystemError("cannot listen on " + TcpUrlOf(NumericAddressOf(candidate)));
      continue;
    }
    // Asking the socket for its own address turns port 0 into the port the kernel actually chose,
    // so the printed URL is the one clients can dial.
    SocketAddress bound;
    bound.length = sizeof bound.storage;
    if (::getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&bound.storage), &bound.length) != 0) {
      return Failure{SystemError("getsockname")};
    }
    return SignEndpoint{UniqueFd(), UniqueFd(), std::move(listener), TcpUrlOf(NumericAddressOf(bound))};
  }
  return Failure{reason};
}

// The listener is non-blocking, so a client that vanished between poll and accept gives false
// instead of a wait.
bool SignEndpoint::AcceptClient() {
  UniqueFd client(::accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (!client.Valid()) return false;  // gone before its turn, or a signal: the loop waits again
  // Answers are single bytes that the client waits for (a refusal only delays them).
  const int noDelay = 1;
  (void)::setsockopt(client.Get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  line = std::move(client);
  return true;
}
