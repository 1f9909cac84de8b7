// A small argument parser for signctl's sub-commands.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/result.h"

struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> options;  // by name, e.g. "--language" or "-o"
  std::set<std::string, std::less<>> flags;
  bool help = false;

  std::optional<std::string_view> Option(std::string_view name) const;
  bool Flag(std::string_view name) const { return flags.contains(name); }
};

// Options taking a value ("--language 4", "-o out"), flags ("--json"); "--help"
// and "-h" ask for help; "-" alone and anything else not starting with "-" are
// positional, and so is everything after "--" (a text may start with '-').
Result<ParsedArgs> ParseArguments(std::span<const std::string> args, std::span<const std::string_view> valueOptions,
                                  std::span<const std::string_view> flagOptions);

// Whole-text integer in [low, high], in the given base.
std::optional<long> ParseInteger(std::string_view text, long low, long high, int base = 10);

// Exit statuses shared by every sub-command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct SubCommand {
  std::string_view name;
  std::string_view usage;  // one line after "signctl "
  std::string_view help;   // a few lines of explanation
  std::vector<std::string_view> valueOptions;
  std::vector<std::string_view> flagOptions;
  int (*run)(const ParsedArgs& args, std::ostream& out, std::ostream& err);
  std::string_view moreHelp = {};  // lines several commands share, after help
};

// Parses and runs one sub-command with its usage and help handling.
int RunSubCommand(const SubCommand& command, std::span<const std::string> args, std::ostream& out, std::ostream& err);
