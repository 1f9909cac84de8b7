// The commands Panel Scheduler writes outside a command file: the clock, a new address, clearing
// the memory, and the config tables of a site transmission.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/sign_tables.h"
#include "protocol/calendar_time.h"

// A command as its five writes: "]!" and the address, "]\"", the letter, the payload, "]$".
using CommandPieces = std::array<std::string, 5>;

CommandPieces MakeCommand(std::string_view address, char letter, std::string_view payload);
// All five pieces one after the other.
std::string JoinPieces(const CommandPieces& pieces);

// Set date (";MMDDYY"), set time (" HHMM") and set weekday ("&" 1 Sunday .. 7 Saturday), in that order.
std::array<CommandPieces, 3> ClockCommands(std::string_view address, const CalendarTime& time);
CommandPieces NewAddressCommand(std::string_view address, std::string_view newAddress);
CommandPieces ClearMemoryCommand(std::string_view address);

// A byte as two characters 0x30 + nibble, high nibble first: 0xFF is "??", 143 is "8?".
std::string NibbleDigits(std::uint8_t value);

// What one message record of a transmission contributes to the tables.
struct ScheduledFile {
  char label;
  std::int32_t dayMask;
  std::int32_t startTime;
  std::int32_t stopTime;
};

struct SiteDimming {
  std::int32_t onTime;  // time index, 144 "Never", -1 not set
  std::int32_t offTime;
  std::int32_t level;  // 0 (12.5 %) .. 7 (100 %)
};

// The table entries of a transmission's files and dimming, byte for byte as the sign receives them: the low bytes
// of the day masks and times, a start or stop of "Allday" 0xFF and of "Never" 0xFE, a dim time of "Never" or "not
// set" 0xFF, and the level as the character '0' + 2 x level. The sequence runs in the files' order.
SignTables TableEntriesOf(std::span<const ScheduledFile> files, const SiteDimming& dimming);

// The sequence, day schedule, time schedule and dimming tables, in the order they are sent: the entries above.
std::array<std::string, 4> ConfigTables(std::string_view addressList, std::span<const ScheduledFile> files,
                                        const SiteDimming& dimming);
