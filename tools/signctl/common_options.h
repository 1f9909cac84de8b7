// Options that several sub-commands share: --language and --sign-id.
#pragma once

#include <optional>
#include <ostream>

#include "tools/signctl/command_line.h"

// The --language value 0..7 (default 0); none after reporting a usage error.
std::optional<int> LanguageOption(const ParsedArgs& args, std::string_view command, std::ostream& err);
// The --sign-id value, two hexadecimal digits 00..FF (default 00); none after a usage error.
std::optional<int> SignIdOption(const ParsedArgs& args, std::string_view command, std::ostream& err);
// --timeout MS: how long the sign may stay silent at a checkpoint (default 5000); none after a usage error.
std::optional<int> AnswerTimeoutOption(const ParsedArgs& args, std::string_view command, std::ostream& err);
