// Running the virtual sign on a new pseudo-terminal or a listening TCP port until it is told to stop.
#pragma once

#include <sys/types.h>

#include "tools/virtualsign/options.h"

// Returns the exit status: 0 after SIGTERM, SIGINT, the parent's end or a
// planned hang-up; 1 when the terminal, the listening port or a file could not be set up.
int RunVirtualSign(const VirtualSignOptions& options, pid_t parent);
