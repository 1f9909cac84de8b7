// Looking up the socket addresses of a host within a deadline.
#pragma once

#include <sys/socket.h>

#include <functional>
#include <vector>

#include "model/deadline.h"
#include "model/result.h"
#include "protocol/tcp_address.h"

struct SocketAddress {
  sockaddr_storage storage{};
  socklen_t length = 0;

  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&storage); }
  int Family() const { return storage.ss_family; }
};

enum class LookupUse { Connect, Listen };

// The stream-socket addresses of address, in the resolver's order. A name the
// resolver has not answered by the deadline fails as timed out; idle is called
// every few tens of milliseconds while it is being looked up.
Result<std::vector<SocketAddress>> LookUpHost(const TcpAddress& address, LookupUse use,
                                              SteadyClock::time_point deadline, const std::function<void()>& idle = {});

// The numeric host and port a socket address stands for.
TcpAddress NumericAddressOf(const SocketAddress& address);
