// Parsing sub-command arguments and running them with uniform help and usage errors.
#include "tools/signctl/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

// options holds one value per name. A repeated value option keeps the last value given.
std::optional<std::string_view> ParsedArgs::Option(std::string_view name) const {
  const auto found = options.find(name);
  if (found == options.end()) return std::nullopt;
  return found->second;
}

// Arguments are scanned left to right, and the first error ends the parse.
Result<ParsedArgs> ParseArguments(std::span<const std::string> args, std::span<const std::string_view> valueOptions,
                                  std::span<const std::string_view> flagOptions) {
  ParsedArgs parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded) {
      parsed.positional.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      parsed.help = true;
    } else if (std::find(valueOptions.begin(), valueOptions.end(), arg) != valueOptions.end()) {
      // The next argument is taken as the value even if it starts with '-'. For example, "-o
      // --json" gives -o the value "--json".
      if (i + 1 >= args.size()) return Failure{"option " + arg + " needs a value"};
      parsed.options[arg] = args[++i];
    } else if (std::find(flagOptions.begin(), flagOptions.end(), arg) != flagOptions.end()) {
      parsed.flags.insert(arg);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Failure{"unknown option " + arg};
    } else {
      parsed.positional.push_back(arg);
    }
  }
  return parsed;
}

std::optional<long> ParseInteger(std::string_view text, long low, long high, int base) {
  // strtol needs a NUL-terminated string, hence the copy. errno is cleared so that an out-of-range
  // result shows up. The end check rejects trailing text, so "12x" fails.
  if (text.empty() || text.size() > 20) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(copy.c_str(), &end, base);
  if (errno != 0 || end != copy.c_str() + copy.size() || value < low || value > high) return std::nullopt;
  return value;
}

// A parse error writes the reason and usage to err and returns kExitUsage. Help writes to out and
// returns kExitOk. In both cases run is never called.
int RunSubCommand(const SubCommand& command, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseArguments(args, command.valueOptions, command.flagOptions);
  if (!parsed) {
    err << "signctl " << command.name << ": " << parsed.Reason() << "\nusage: signctl " << command.usage << "\n";
    return kExitUsage;
  }
  if (parsed->help) {
    out << "usage: signctl " << command.usage << "\n\n" << command.help << command.moreHelp;
    return kExitOk;
  }
  return command.run(*parsed, out, err);
}
