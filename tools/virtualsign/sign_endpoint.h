// Where the virtual sign's bytes come and go: a pseudo-terminal, or TCP clients one at a time.
#pragma once

#include <string>

#include "model/result.h"
#include "model/unique_fd.h"
#include "protocol/tcp_address.h"

struct SignEndpoint {
  UniqueFd line;        // the pseudo-terminal's master side, or the client served now (none between clients)
  UniqueFd keepOpen;    // the pseudo-terminal's slave side, held so that the line stays up between its users
  UniqueFd listener;    // TCP: where the next client waits its turn
  std::string address;  // what the sign prints first: the device path, or tcp://HOST:PORT

  bool ServesClients() const { return listener.Valid(); }
  // Takes the next waiting client as the line; false when none was waiting after all.
  bool AcceptClient();
};

// A new raw pseudo-terminal, its master side non-blocking.
Result<SignEndpoint> OpenPseudoTerminal();
// A listening TCP socket on address (port 0: a free one), named by the address it got.
Result<SignEndpoint> ListenOn(const TcpAddress& address);
