// Addresses of serial device servers: tcp://HOST:PORT, read and written.
#pragma once

#include <string>
#include <string_view>

#include "model/result.h"

inline constexpr std::string_view kTcpScheme = "tcp://";

// HOST is a host name, an IPv4 address or an IPv6 address (without brackets).
struct TcpAddress {
  std::string host;
  int port = 0;
  friend bool operator==(const TcpAddress&, const TcpAddress&) = default;
};

// "HOST:PORT" with an IPv6 host in brackets ("[::1]:10001"), PORT from lowestPort
// to 65535. Reasons name the text as shown, e.g. "tcp://h:0" or "--listen 'x'".
Result<TcpAddress> ParseHostAndPort(std::string_view text, std::string_view shown, int lowestPort);

// Whether text starts with tcp:// (in any case).
bool HasTcpScheme(std::string_view text);
// "tcp://HOST:PORT" with PORT 1..65535.
Result<TcpAddress> ParseTcpUrl(std::string_view text);
// The address as tcp://HOST:PORT, an IPv6 host in brackets.
std::string TcpUrlOf(const TcpAddress& address);
