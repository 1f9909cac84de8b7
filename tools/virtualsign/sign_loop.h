// Running the virtual sign on a new pseudo-terminal or a listening TCP port until it is told to stop.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/virtualsign/options.h"

// What a window beside the sign learns while the sign serves; called on the serving thread.
struct SignWatcher {
  // The device exists (and is registered on port, 0 when on none).
  std::function<void(const std::string& device, int port)> started;
  // Commands were received: the state when they changed it (else null) and the commands, oldest first.
  std::function<void(const SignState* changed, std::vector<CommandRecord> commands)> received;
};

// Blocks the stop signals for the calling thread and the threads it starts
// later, so that only the sign's descriptor receives them. Called first.
void BlockStopSignals();

// Returns the exit status: 0 after SIGTERM, SIGINT, the parent's end or a
// planned hang-up; 1 when the terminal, the listening port or a file could not be set up.
int RunVirtualSign(const VirtualSignOptions& options, pid_t parent, const SignWatcher& watcher = {});
