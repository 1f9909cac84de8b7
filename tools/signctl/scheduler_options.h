// Options of signctl's Panel Scheduler commands: the clock to send and the port of the LED manager.
#pragma once

#include <optional>
#include <ostream>

#include "protocol/calendar_time.h"
#include "tools/signctl/command_line.h"

class SiteStore;

// --at "YYYY-MM-DD HH:MM", else the PC clock; none after a usage error.
std::optional<CalendarTime> ClockOption(const ParsedArgs& args, std::string_view command, std::ostream& err);
// --port N (COM N, 1..4), else the store's default port + 1; none after an error.
std::optional<int> StorePortOption(const ParsedArgs& args, std::string_view command, const SiteStore& store,
                                   std::ostream& err);
