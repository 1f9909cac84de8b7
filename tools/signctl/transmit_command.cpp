// signctl transmit: Panel Scheduler's Send for a site or a group of a folder's store.
#include <memory>

#include "history/site_state.h"
#include "history/transmission_recorder.h"
#include "protocol/com_port_router.h"
#include "protocol/com_ports.h"
#include "scheduler/transmit/fingerprint_cache.h"
#include "scheduler/transmit/parallel_transmission.h"
#include "scheduler/transmit/site_transmission.h"
#include "scheduler/transmit/transmit_check.h"
#include "tools/signctl/commands.h"
#include "tools/signctl/common_options.h"
#include "tools/signctl/home_store.h"
#include "tools/signctl/scheduler_options.h"
#include "tools/signctl/transmit_console.h"

namespace {

// The members of the group that are up to date; every one is sent when the history cannot be read.
std::vector<int> UpToDateSites(const SiteStore& store, int group, const std::filesystem::path& home,
                               std::ostream& err) {
  // A new cache for each call, used only for this one check against the history.
  FingerprintCache cache;
  std::string notice;
  // UpToDateMembers writes into notice when it has something to report, such as an unreadable
  // history; the notice only goes to err and does not stop the run.
  std::vector<int> upToDate = UpToDateMembers(store, group, home, cache, notice);
  if (!notice.empty()) err << "signctl transmit: " << notice << "\n";
  return upToDate;
}

// Checks the arguments, finds the site or group, checks every site before sending, then sends
// serially or in parallel and records the run in the history.
int RunTransmit(const ParsedArgs& args, std::ostream& out, std::ostream& err) {
  const auto siteName = args.Option("--site");
  const auto groupName = args.Option("--group");
  const bool parallel = args.Flag("--parallel");
  const bool onlyChanged = args.Flag("--only-changed");
  // Comparing has_value() for equality catches both --site and --group together as well as
  // neither; --parallel and --only-changed are refused without --group.
  if (!args.positional.empty() || siteName.has_value() == groupName.has_value() ||
      ((parallel || onlyChanged) && !groupName)) {
    err << "signctl transmit: expected one of --site NAME or --group NAME (--parallel and --only-changed go with "
           "--group)\n"
        << "usage: signctl " << kTransmitCommand.usage << "\n";
    return kExitUsage;
  }
  const auto time = ClockOption(args, "transmit", err);
  // The timeout is only parsed when the clock option succeeded, so a bad --at stops before
  // --timeout is read; either failure leaves timeout empty and gives the usage exit.
  const auto timeout = time ? AnswerTimeoutOption(args, "transmit", err) : std::nullopt;
  if (!timeout) return kExitUsage;
  const std::filesystem::path home = HomeFolder(args);
  const auto store = LoadHomeStore("transmit", home, err);
  if (!store) return kExitFailure;

  TransmitRequest request;
  request.sendTime = args.Flag("--send-time");
  request.time = *time;
  request.homeFolder = home;
  // One conversion serves whichever of the two options was given; a failed conversion gives -1
  // below and the "no site" or "no group" message.
  const auto name = StoreBytesOfArgument(*store, siteName ? *siteName : *groupName);
  if (siteName) {
    request.scope = TransmitRequest::Scope::CurrentSite;
    request.site = name ? store->FindSiteByName(*name) : -1;
    if (request.site < 0) {
      err << "signctl transmit: no site named \"" << *siteName << "\" in " << (home / kStoreFileName).string() << "\n";
      return kExitFailure;
    }
  } else {
    request.scope = TransmitRequest::Scope::CurrentGroup;
    request.group = name ? store->FindGroupByName(*name) : -1;
    if (request.group < 0) {
      err << "signctl transmit: no group named \"" << *groupName << "\" in " << (home / kStoreFileName).string()
          << "\n";
      return kExitFailure;
    }
    // The window selects the group's first site when it fills the site tree; a group without a site to
    // send gets the time on its port.
    request.site = store->SiteOfMember(request.group, 0);
    // The history is only read with --only-changed; without it the request keeps the upToDateSites
    // it was built with.
    if (onlyChanged) request.upToDateSites = UpToDateSites(*store, request.group, home, err);
  }
  // comports.ini is loaded once: its destinations go into the request, and the same file is handed
  // to the check.
  const ComPortsFile comPorts = LoadComPortsFile(home / kComPortsFileName);
  request.destinations = ComPortsFileDestinations(comPorts);
  // The check runs before any port is opened, so --check never touches a sign.
  const TransmitCheck check = CheckTransmission(*store, request, comPorts);
  if (args.Flag("--check")) {
    for (const std::string& line : check.Lines()) out << line << "\n";
    if (check.problems.empty()) out << "No problem found.\n";
    // In --check mode the check's lines go to standard output; the exit is 1 only when a site
    // would be blocked, so warnings alone keep 0.
    return check.Blocks() ? kExitFailure : kExitOk;
  }
  // Blocked sites are named and skipped; the others are sent.
  for (const std::string& line : check.Lines()) err << "signctl transmit: " << line << "\n";
  // This must come after the check and before the run, so that the request passed on to the
  // transmission reflects what the check found.
  KeepBackBlocked(check, request);
  // The serial run uses this one router; the parallel run makes its own routers through the
  // factory below.
  ComPortRouter port(home / kComPortsFileName);
  TransmitConsole console("transmit", out, err, IsTerminalStandardError(err));
  // The recorder wraps the console, so what the run shows also goes into DIR/history.db, with a
  // start built from the store, the request, the program, the parallel flag and the current
  // seconds.
  TransmissionRecorder observer(console, home, RunStartOf(*store, request, kProgramSignctl, parallel, SystemSeconds()));
  RunTiming timing;
  timing.answerTimeoutMs = *timeout;
  // The factory captures home by reference; home outlives both runs because they finish before
  // RunTransmit returns.
  const PortFactory ports = [&home] { return std::make_unique<ComPortRouter>(home / kComPortsFileName); };
  const TransmitOutcome outcome = parallel ? RunParallelTransmission(ports, *store, request, observer, timing)
                                           : RunTransmission(port, *store, request, observer, timing);
  // Exit 0 only when the outcome says every block and table was accepted; a partly sent site gives
  // 1.
  return outcome.everythingAccepted ? kExitOk : kExitFailure;
}

}  // namespace

// Name, usage, help text, the options that take a value, the flags, and the function that runs the
// command.
const SubCommand kTransmitCommand{
    "transmit",
    "transmit (--site NAME | --group NAME [--parallel] [--only-changed]) [--check] [--send-time]\n"
    "         [--at \"YYYY-MM-DD HH:MM\"] [--timeout MS] [--home DIR]",
    "Runs Panel Scheduler's Send on the store in DIR (default: the home folder): the\n"
    "messages of the site NAME, or of every site of the group NAME in its order, each site\n"
    "followed by its sequence, day, time and dimming tables. --send-time first sends the\n"
    "date and time (the PC clock, or --at) to every sign, once on each line the sites'\n"
    "ports lead to. Message files come from DIR/msg and ports from DIR/comports.ini. The\n"
    "sign may stay silent MS milliseconds at a checkpoint (default 5000). Monitor lines\n"
    "go to standard output, progress to a terminal's standard error.\n"
    "Before the first byte every site is checked: a site whose message files are missing,\n"
    "not message files or hold ']', that has more messages than file labels, whose port\n"
    "line in comports.ini is malformed or names no device, whose address list holds ']'\n"
    "or a control byte, or whose schedule values lie outside their lists is not sent\n"
    "(named on standard error, and the exit status is 1); sites on one line that reach\n"
    "the same signs are a warning. --check prints what the check finds and sends nothing:\n"
    "exit 1 when a site would not be sent, else 0.\n"
    "Exits 0 only when the sign accepted every block and every table of every site. A\n"
    "summary ends the run. --parallel sends the sites of different ports at the same time\n"
    "(those of one port in order); each site's lines are printed together when it ends.\n"
    "Every run is recorded in DIR/history.db (see signctl history and signctl status).\n"
    "--only-changed leaves out the sites that are up to date: only those that failed, changed\n"
    "or were never sent are sent, and the exit status is 0 when each of them took everything.\n",
    {"--site", "--group", "--at", "--timeout", "--home"},
    {"--send-time", "--parallel", "--check", "--only-changed"},
    RunTransmit,
};
