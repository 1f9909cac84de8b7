// Hostile far ends of a line for the answer rules: a peer that floods bytes or drips them, on a
// pseudo-terminal or behind a loopback TCP port.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "model/unique_fd.h"
#include "tests/support/sign_lines.h"

// What the peer sends, from its start on a pseudo-terminal, from each connection behind TCP: the
// pattern, burst bytes at a time with gap between bursts, for lasting (0: as long as it runs),
// then the last bytes once. What the program writes is read and dropped.
struct PeerScript {
  std::string pattern;
  std::size_t burst = 1;
  std::chrono::milliseconds gap{0};  // 0: as fast as the line takes the bytes
  std::chrono::milliseconds lasting{0};
  std::string last;
};

// Random bytes of every value, 'O' and 'N' among them, as fast as the line takes them.
PeerScript FloodScript();
// One stray byte every gap for lasting, then an 'O'.
PeerScript DripScript(std::chrono::milliseconds gap, std::chrono::milliseconds lasting);

class HostilePeer {
 public:
  HostilePeer(SignLine line, PeerScript script);
  // Stops the peer and closes its line.
  ~HostilePeer();
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  // The device path, or tcp://127.0.0.1:PORT.
  const std::string& Address() const { return address_; }

 private:
  void Serve();
  // Plays the script on fd until the far end goes or the peer stops; false once it stops.
  bool Play(int fd);

  PeerScript script_;
  std::string address_;
  UniqueFd line_;      // the pseudo-terminal's master side, or the listening socket
  UniqueFd keepOpen_;  // the pseudo-terminal's slave side, so that the line stays up between users
  bool listens_ = false;
  UniqueFd stopRead_, stopWrite_;
  std::thread thread_;
};
