// Building clock, address, clear and table commands byte by byte.
#include "scheduler/transmit/sign_commands.h"

#include <algorithm>
#include <cstdio>

#include "scheduler/store/site_records.h"

namespace {

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// A schedule time as the sign takes it: "Allday" 0xFF, "Never" 0xFE, a time of day its index.
std::uint8_t StartStopByte(std::int32_t timeIndex) {
  if (timeIndex == kAllday) return 0xFF;
  if (timeIndex == kNeverStart) return 0xFE;
  return static_cast<std::uint8_t>(timeIndex & 0xFF);
}

// A dim time: "Never" and "not set" are both 0xFF (the low byte of -1 is 0xFF already).
std::uint8_t DimByte(std::int32_t timeIndex) {
  return timeIndex == kNeverDim ? 0xFF : static_cast<std::uint8_t>(timeIndex & 0xFF);
}

}  // namespace

CommandPieces MakeCommand(std::string_view address, char letter, std::string_view payload) {
  return {"]!" + std::string(address), "]\"", std::string(1, letter), std::string(payload), "]$"};
}

std::string JoinPieces(const CommandPieces& pieces) {
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

std::array<CommandPieces, 3> ClockCommands(std::string_view address, const CalendarTime& time) {
  return {MakeCommand(address, 'E', ";" + TwoDigits(time.month) + TwoDigits(time.day) + TwoDigits(time.year)),
          MakeCommand(address, 'E', " " + TwoDigits(time.hour) + TwoDigits(time.minute)),
          MakeCommand(address, 'E', "&" + std::to_string(time.weekday + 1))};
}

CommandPieces NewAddressCommand(std::string_view address, std::string_view newAddress) {
  return MakeCommand(address, 'P', newAddress);
}

CommandPieces ClearMemoryCommand(std::string_view address) { return MakeCommand(address, 'X', ""); }

std::string NibbleDigits(std::uint8_t value) {
  return {static_cast<char>(0x30 + (value >> 4)), static_cast<char>(0x30 + (value & 0x0F))};
}

SignTables TableEntriesOf(std::span<const ScheduledFile> files, const SiteDimming& dimming) {
  SignTables tables;
  for (const ScheduledFile& file : files) {
    tables.sequence += file.label;
    tables.days.push_back({file.label, static_cast<std::uint8_t>(file.dayMask & 0xFF)});
    tables.times.push_back({file.label, StartStopByte(file.startTime), StartStopByte(file.stopTime)});
  }
  // A damaged level is sent as the nearest one, so that the table never carries a byte outside "0".."?".
  const int level = std::clamp(dimming.level, 0, kDimLevels - 1);
  tables.dimming = Dimming{DimByte(dimming.onTime), DimByte(dimming.offTime), static_cast<char>(0x30 + 2 * level)};
  return tables;
}

std::array<std::string, 4> ConfigTables(std::string_view addressList, std::span<const ScheduledFile> files,
                                        const SiteDimming& dimming) {
  const SignTables tables = TableEntriesOf(files, dimming);
  const std::string head = "]!" + std::string(addressList) + "]\"";
  std::string sequence = head + "E.", days = head + "E2", times = head + "E)";
  for (const char label : tables.sequence) sequence += std::string("  ") + label;
  for (const DayEntry& entry : tables.days) days += entry.label + NibbleDigits(entry.days);
  for (const TimeEntry& entry : tables.times)
    times += entry.label + NibbleDigits(entry.start) + NibbleDigits(entry.stop);
  const Dimming& dim = *tables.dimming;
  return {sequence + "]$", days + "]$", times + "]$",
          head + "E/" + NibbleDigits(dim.on) + NibbleDigits(dim.off) + ":" + dim.level + "]$"};
}
