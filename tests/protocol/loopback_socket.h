// Loopback sockets on free ports, for tests that play a serial device server or need one that refuses.
#pragma once

#include <optional>

#include "model/unique_fd.h"
#include "protocol/tcp_address.h"

struct LoopbackSocket {
  UniqueFd fd;
  TcpAddress address;
};

// A TCP socket bound to a free port of host ("127.0.0.1" or "::1"), listening
// with backlog when one is given. Bound but not listening, the port is held
// and every connection to it is refused.
LoopbackSocket BindLoopback(const char* host, std::optional<int> backlog);

// Connects a plain blocking socket to address; invalid on failure.
UniqueFd ConnectLoopback(const TcpAddress& address);
