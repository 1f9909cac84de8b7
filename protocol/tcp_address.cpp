// Reading and writing tcp://HOST:PORT.
#include "protocol/tcp_address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <charconv>

namespace {

// Only letters, digits, '-', '.' and '_' pass, so an unbracketed host can never hold ':' or '/',
// and a dotted IPv4 address passes as a name.
bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

// Lowers ASCII letters only, whatever the locale; every other byte comes back unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The host is split off first, by brackets or by the first ':', and checked; then the port must
// follow a single ':' and be all digits. Example: "h:80x" gives "has 'x' after its port", while
// "h:" and "h:99999" both give the range reason.
Result<TcpAddress> ParseHostAndPort(std::string_view text, std::string_view shown, int lowestPort) {
  const std::string named(shown);
  std::string_view host;
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return Failure{named + " lacks the ']' that ends its IPv6 address"};
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
    in6_addr parsed{};
    if (::inet_pton(AF_INET6, std::string(host).c_str(), &parsed) != 1) {
      return Failure{named + ": '" + std::string(host) + "' is not an IPv6 address"};
    }
  } else {
    const auto colon = text.find(':');
    host = text.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    // rest still begins with the first ':', so a search from index 1 finds a second colon, as in
    // "::1:80".
    if (rest.find(':', 1) != std::string_view::npos) {
      return Failure{named + " needs its IPv6 address in brackets, as in [::1]:10001"};
    }
    if (!std::all_of(host.begin(), host.end(), IsHostNameCharacter)) {
      return Failure{named + ": '" + std::string(host) + "' is not a host name"};
    }
  }
  if (host.empty()) return Failure{named + " has no host"};
  if (rest.empty()) return Failure{named + " has no port"};
  if (rest.front() != ':') return Failure{named + " needs ':PORT' right after ']'"};
  const std::string_view portText = rest.substr(1);
  int port = -1;
  const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  const std::size_t digits = static_cast<std::size_t>(end - portText.data());
  if (digits > 0 && digits < portText.size()) {
    return Failure{named + " has '" + std::string(portText.substr(digits)) + "' after its port"};
  }
  // digits is 0 for an empty or non-numeric port, and a value too large for int is an error from
  // from_chars, so both end here.
  if (digits == 0 || error != std::errc() || port < lowestPort || port > 65535) {
    return Failure{"the port of " + named + " must be " + std::to_string(lowestPort) + "..65535"};
  }
  return TcpAddress{std::string(host), port};
}

bool HasTcpScheme(std::string_view text) {
  if (text.size() < kTcpScheme.size()) return false;
  return std::equal(kTcpScheme.begin(), kTcpScheme.end(), text.begin(),
                    [](char scheme, char c) { return scheme == Lower(c); });
}

Result<TcpAddress> ParseTcpUrl(std::string_view text) {
  if (!HasTcpScheme(text)) return Failure{std::string(text) + " does not start with tcp://"};
  return ParseHostAndPort(text.substr(kTcpScheme.size()), text, 1);
}

std::string TcpUrlOf(const TcpAddress& address) {
  // Names are refused if they hold ':', so a ':' here marks an IPv6 host, and the brackets let
  // ParseTcpUrl read the URL back.
  const bool ipv6 = address.host.find(':') != std::string::npos;
  return std::string(kTcpScheme) + (ipv6 ? "[" + address.host + "]" : address.host) + ":" +
         std::to_string(address.port);
}
