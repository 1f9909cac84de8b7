// Dispatching signctl's sub-commands.
#include <array>

#include "tools/signctl/commands.h"

// The fixed list that the overview prints and that dispatch searches, both in this order. The
// array is static, so the returned span stays valid after the call.
std::span<const SubCommand* const> AllSubCommands() {
  static const std::array commands{
      &kMakeCommand,    &kDumpCommand,    &kEncodeCommand,     &kSendCommand,        &kDetectCommand,
      &kPreviewCommand, &kSitesCommand,   &kPlanCommand,       &kTransmitCommand,    &kStatusCommand,
      &kHistoryCommand, &kSetTimeCommand, &kSetAddressCommand, &kClearMemoryCommand, &kUsePortCommand,
  };
  return commands;
}

namespace {

void PrintOverview(std::ostream& out) {
  out << "usage: signctl COMMAND [ARGS]\n\nMakes, inspects, encodes and sends sign messages, and sends Panel "
         "Scheduler's sites.\n\ncommands:\n";
  for (const SubCommand* command : AllSubCommands()) out << "  signctl " << command->usage << "\n";
  out << "\n'signctl COMMAND --help' explains one command.\n";
}

}  // namespace

int RunSignctl(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    // A missing command is a usage error, so the overview goes to err; help that was asked for
    // goes to out with success.
    PrintOverview(err);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintOverview(out);
    return kExitOk;
  }
  for (const SubCommand* command : AllSubCommands()) {
    // The first command whose name matches runs, receiving the arguments after its name.
    if (command->name == args[0]) return RunSubCommand(*command, args.subspan(1), out, err);
  }
  err << "signctl: unknown command '" << args[0] << "'\n";
  PrintOverview(err);
  return kExitUsage;
}
