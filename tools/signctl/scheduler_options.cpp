// Parsing the clock and port options of the Panel Scheduler commands.
#include "tools/signctl/scheduler_options.h"

#include "protocol/serial_port.h"
#include "scheduler/store/site_store.h"

// Without --at the local PC time is used. A malformed --at is reported and gives none, which
// callers turn into a usage status.
std::optional<CalendarTime> ClockOption(const ParsedArgs& args, std::string_view command, std::ostream& err) {
  const auto text = args.Option("--at");
  if (!text) return LocalCalendarTime();
  if (const auto time = ParseCalendarTime(*text)) return time;
  err << "signctl " << command << ": --at takes a date and time \"YYYY-MM-DD HH:MM\", not '" << *text << "'\n";
  return std::nullopt;
}

std::optional<int> StorePortOption(const ParsedArgs& args, std::string_view command, const SiteStore& store,
                                   std::ostream& err) {
  if (const auto text = args.Option("--port")) {
    // Only a number between kFirstComPort and the last COM port is accepted; anything else is
    // reported.
    if (const auto port = ParseInteger(*text, kFirstComPort, kFirstComPort + kComPortCount - 1)) {
      return static_cast<int>(*port);
    }
    err << "signctl " << command << ": --port takes 1..4, not '" << *text << "'\n";
    return std::nullopt;
  }
  // The stored default is zero-based. For example, a stored 2 gives 2 + kFirstComPort, which is
  // COM3 when ports start at 1.
  const std::int32_t stored = store.DefaultPort();
  if (stored >= 0 && stored < kComPortCount) return stored + kFirstComPort;
  // A stored value outside the COM range is reported rather than replaced by a guess.
  err << "signctl " << command << ": the default port in group.dat is damaged (" << stored << "); give --port N\n";
  return std::nullopt;
}
