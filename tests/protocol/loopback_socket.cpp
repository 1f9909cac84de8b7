// Binding and connecting loopback sockets for the TCP tests.
#include "tests/protocol/loopback_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <string>

namespace {

// The socket address of host:port, and its length.
socklen_t SocketAddressOf(const TcpAddress& address, sockaddr_storage& storage) {
  storage = {};
  // A colon can appear only in an IPv6 literal such as "::1", so a host with one is parsed as IPv6
  // and any other host as IPv4.
  if (address.host.find(':') != std::string::npos) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(static_cast<std::uint16_t>(address.port));
    // EXPECT rather than ASSERT: a bad host fails the test, but the length is still returned to
    // the caller.
    EXPECT_EQ(::inet_pton(AF_INET6, address.host.c_str(), &in6->sin6_addr), 1);
    return sizeof *in6;
  }
  auto* in4 = reinterpret_cast<sockaddr_in*>(&storage);
  in4->sin_family = AF_INET;
  in4->sin_port = htons(static_cast<std::uint16_t>(address.port));
  EXPECT_EQ(::inet_pton(AF_INET, address.host.c_str(), &in4->sin_addr), 1);
  return sizeof *in4;
}

}  // namespace

LoopbackSocket BindLoopback(const char* host, std::optional<int> backlog) {
  sockaddr_storage storage{};
  // Port 0 lets the kernel choose a free port.
  socklen_t length = SocketAddressOf({host, 0}, storage);
  UniqueFd fd(::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  EXPECT_EQ(::bind(fd.Get(), reinterpret_cast<sockaddr*>(&storage), length), 0);
  // Without a backlog the socket stays bound but not listening, so the port is held and
  // connections to it are refused.
  if (backlog) {
    EXPECT_EQ(::listen(fd.Get(), *backlog), 0);
  }
  // getsockname reads back the port the kernel chose and rewrites storage with it.
  EXPECT_EQ(::getsockname(fd.Get(), reinterpret_cast<sockaddr*>(&storage), &length), 0);
  const in_port_t port = storage.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port
                                                       : reinterpret_cast<sockaddr_in*>(&storage)->sin_port;
  // The host is returned as given, with the port turned back to host byte order.
  return {std::move(fd), {host, ntohs(port)}};
}

UniqueFd ConnectLoopback(const TcpAddress& address) {
  sockaddr_storage storage{};
  const socklen_t length = SocketAddressOf(address, storage);
  UniqueFd fd(::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // A failed connect leaves an invalid fd, which callers test for.
  if (::connect(fd.Get(), reinterpret_cast<sockaddr*>(&storage), length) != 0) fd.Reset();
  return fd;
}
