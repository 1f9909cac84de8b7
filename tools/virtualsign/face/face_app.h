// virtualsign --show: the sign served on its own thread while the window plays its face.
#pragma once

#include <functional>

#include "tools/virtualsign/options.h"
#include "tools/virtualsign/sign_loop.h"

// Runs the window until it closes or the sign ends; serve runs the sign with
// the watcher the window gives it. The stop signals must be blocked before.
// Returns the sign's exit status (1 also when the window cannot be shown).
int RunFace(const VirtualSignOptions& options, int argc, char** argv,
            const std::function<int(const SignWatcher&)>& serve);
