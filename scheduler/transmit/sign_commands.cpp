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

std::array<std::string, 4> ConfigTables(std::string_view addressList, std::span<const ScheduledFile> files,
                                        const SiteDimming& dimming) {
  const std::string head = "]!" + std::string(addressList) + "]\"";
  std::string sequence = head + "E.", days = head + "E2", times = head + "E)";
  for (const ScheduledFile& file : files) {
    sequence += std::string("  ") + file.label;
    days += file.label + NibbleDigits(static_cast<std::uint8_t>(file.dayMask & 0xFF));
    times += file.label + NibbleDigits(StartStopByte(file.startTime)) + NibbleDigits(StartStopByte(file.stopTime));
  }
  // A damaged level is sent as the nearest one, so that the table never carries a byte outside "0".."?".
  const int level = std::clamp(dimming.level, 0, kDimLevels - 1);
  const std::string dim = head + "E/" + NibbleDigits(DimByte(dimming.onTime)) + NibbleDigits(DimByte(dimming.offTime)) +
                          ":" + static_cast<char>(0x30 + 2 * level);
  return {sequence + "]$", days + "]$", times + "]$", dim + "]$"};
}
