// The bash completion script of signctl, written from its command table so that it never lags behind.
#pragma once

#include <ostream>

// Writes a script for /usr/share/bash-completion/completions/signctl: commands, each command's options,
// and files or folders where an option or argument names one.
void WriteBashCompletion(std::ostream& out);
