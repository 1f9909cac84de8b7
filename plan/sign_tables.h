// The schedule tables a sign receives: its run sequence, day and time entries per file label, and dimming.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DayEntry {
  char label;
  std::uint8_t days;  // 0x40 Sunday .. 0x01 Saturday
  friend bool operator==(const DayEntry&, const DayEntry&) = default;
};

// Times are ten-minute steps of the day (0..143); a start of 0xFF is all day and 0xFE never.
struct TimeEntry {
  char label;
  std::uint8_t start;
  std::uint8_t stop;
  friend bool operator==(const TimeEntry&, const TimeEntry&) = default;
};

struct Dimming {
  std::uint8_t on;  // ten-minute steps, as in a time entry
  std::uint8_t off;
  char level;  // '0' + 2 x level 0..7
  friend bool operator==(const Dimming&, const Dimming&) = default;
};

struct SignTables {
  std::string sequence;  // file labels in run order
  std::vector<DayEntry> days;
  std::vector<TimeEntry> times;
  std::optional<Dimming> dimming;
  friend bool operator==(const SignTables&, const SignTables&) = default;
};

// The labels a sign plays, in order: those of the sequence it holds a file for, or every file it holds
// (held, in the order it keeps them) while it has no sequence.
std::string PlayOrder(std::string_view sequence, std::string_view held);
