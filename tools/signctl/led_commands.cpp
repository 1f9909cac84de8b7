// signctl set-time, set-address and clear-memory: the LED manager's commands.
#include <unistd.h>

#include <iostream>
#include <memory>

#include "protocol/com_port_router.h"
#include "scheduler/store/store_text.h"
#include "scheduler/transmit/command_writer.h"
#include "scheduler/transmit/led_manager.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/console_observer.h"
#include "tools/signctl/home_store.h"
#include "tools/signctl/scheduler_options.h"

namespace {

// A question of the LED manager: --yes answers it, a terminal is asked, anything else refuses.
bool Confirmed(std::string_view command, const std::string& question, const ParsedArgs& args, std::ostream& err) {
  // --yes is checked first, so it confirms even when standard input is not a terminal.
  if (args.Flag("--yes")) return true;
  // isatty returns 1 only for a terminal; without one, the question is still printed, followed by
  // the refusal.
  if (::isatty(STDIN_FILENO) != 1) {
    err << "signctl " << command << ": " << question << "\nsignctl " << command
        << ": not confirmed: without a terminal, give --yes to confirm\n";
    return false;
  }
  // The prompt goes to err and is flushed so it shows before the read blocks.
  err << question << " [y/N] " << std::flush;
  std::string answer;
  std::getline(std::cin, answer);
  // Only "y", "Y" and "yes" confirm; an empty line, "YES", end of input or anything else cancels.
  if (answer == "y" || answer == "Y" || answer == "yes") return true;
  err << "signctl " << command << ": cancelled, nothing sent\n";
  return false;
}

// Shared by set-time, set-address and clear-memory; which selects the questions and the commands,
// and command names the tool in every message.
int RunLedCommand(LedCommand which, std::string_view command, const ParsedArgs& args, std::ostream& out,
                  std::ostream& err) {
  const auto target = args.Option("--target");
  const auto newId = args.Option("--new");
  // --new is required for ReplaceNewId and rejected for the other two, so set-time with --new is a
  // usage error; positional arguments are never accepted.
  if (!args.positional.empty() || !target || (which == LedCommand::ReplaceNewId) != newId.has_value()) {
    err << "signctl " << command << ": expected --target ADDR"
        << (which == LedCommand::ReplaceNewId ? " and --new ADDR" : "") << "\n";
    return kExitUsage;
  }
  const auto time = ClockOption(args, command, err);
  if (!time) return kExitUsage;
  const std::filesystem::path home = HomeFolder(args);
  // StartEmpty lets the commands work in a folder without group.dat; the help text then gives COM
  // 1 as the default port.
  const auto store = LoadHomeStore(command, home, err, MissingStore::StartEmpty);
  if (!store) return kExitFailure;
  const auto port = StorePortOption(args, command, *store, err);
  if (!port) return kExitFailure;
  // The dialog takes the addresses as typed; here they are typed in UTF-8.
  const auto targetBytes = StoreBytesOfArgument(*store, *target);
  // Without --new an empty text is encoded, so both addresses go through one code-page check.
  const auto newBytes = StoreBytesOfArgument(*store, newId.value_or(""));
  if (!targetBytes || !newBytes) {
    err << "signctl " << command << ": the address holds a character the store's code page cannot hold\n";
    return kExitFailure;
  }
  // A Refuse step stops the command before anything is sent; every other step is a question, and
  // any answer other than yes stops it too.
  for (const LedStep& step : LedSteps(which, *targetBytes, *newBytes)) {
    if (step.kind == LedStep::Kind::Refuse) {
      err << "signctl " << command << ": " << step.text << "\n";
      return kExitFailure;
    }
    if (!Confirmed(command, step.text, args, err)) return kExitFailure;
  }
  // Commands are built only after every step is confirmed.
  const auto commands = LedCommands(which, *targetBytes, *newBytes, *time);
  ComPortRouter serial(home / kComPortsFileName);
  ConsoleObserver console(std::string(command), out, err, false);
  // The COM number is mapped through comports.ini; progress goes to the console observer, and any
  // outcome other than Completed shows its message and fails.
  const WriteResult written = WriteCommands(serial, *port, commands, console);
  if (written.outcome != RunOutcome::Completed) {
    console.ShowMessage(written.Message());
    return kExitFailure;
  }
  // Only after a complete write is each command echoed, converted from the store's code page to
  // UTF-8 and prefixed with its port.
  for (const CommandPieces& pieces : commands) {
    out << "COM" << *port << ": " << StoreTextToUtf8(JoinPieces(pieces), store->Language()) << "\n";
  }
  return kExitOk;
}

int RunSetTime(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  return RunLedCommand(LedCommand::ReplaceDateTime, "set-time", args, out, err);
}
int RunSetAddress(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  return RunLedCommand(LedCommand::ReplaceNewId, "set-address", args, out, err);
}
int RunClearMemory(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  return RunLedCommand(LedCommand::ClearMemory, "clear-memory", args, out, err);
}

// Extra help text appended to all three LED commands.
constexpr std::string_view kPortHelp =
    "The port is COM N as mapped in DIR/comports.ini (default: the store's default port + 1,\n"
    "COM 1 while DIR has no group.dat; DIR defaults to the home folder). The sign's answer\n"
    "to each command is read off the line (500 ms at most) but not judged. Each command sent is\n"
    "printed.\n";

}  // namespace

// The trailing kPortHelp is the extra help shown after the description.
const SubCommand kSetTimeCommand{
    "set-time",
    "set-time --target ADDR [--port N] [--at \"YYYY-MM-DD HH:MM\"] [--home DIR]",
    "Sets the date, time and weekday of the sign(s) ADDR (three characters; Z00 is every\n"
    "sign) from the PC clock, or from --at, as the LED manager's Replace Date Time does.\n",
    {"--target", "--port", "--at", "--home"},
    {},
    RunSetTime,
    kPortHelp,
};

const SubCommand kSetAddressCommand{
    "set-address",
    "set-address --target ADDR --new ADDR [--port N] [--yes] [--home DIR]",
    "Gives the sign(s) ADDR the new address, as the LED manager's Replace new ID. does. A\n"
    "target or new address of Z00 is asked for on a terminal; --yes confirms without asking,\n"
    "and without a terminal nothing is sent unless --yes is given.\n",
    {"--target", "--new", "--port", "--home"},
    {"--yes"},
    RunSetAddress,
    kPortHelp,
};

const SubCommand kClearMemoryCommand{
    "clear-memory",
    "clear-memory --target ADDR [--port N] [--yes] [--home DIR]",
    "Clears the memory of the sign(s) ADDR, as the LED manager's Clear Memory does, after its\n"
    "question (and a second one for Z00) on a terminal; --yes confirms without asking, and\n"
    "without a terminal nothing is sent unless --yes is given.\n",
    {"--target", "--port", "--home"},
    {"--yes"},
    RunClearMemory,
    kPortHelp,
};
