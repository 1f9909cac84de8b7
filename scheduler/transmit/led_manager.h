// The LED manager's three commands: what is checked and asked before each, and what it sends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/calendar_time.h"
#include "scheduler/transmit/sign_commands.h"

enum class LedCommand { ReplaceDateTime, ReplaceNewId, ClearMemory };

// One step before a command goes out, in order: a refusal ends the command with its warning; a
// question ends it unless answered OK.
struct LedStep {
  enum class Kind { Refuse, Confirm };
  Kind kind;
  std::string text;
  friend bool operator==(const LedStep&, const LedStep&) = default;
};

// Addresses are taken as typed (bytes); only their length is checked.
std::vector<LedStep> LedSteps(LedCommand command, std::string_view target, std::string_view newId);
std::vector<CommandPieces> LedCommands(LedCommand command, std::string_view target, std::string_view newId,
                                       const CalendarTime& time);

// The clock line of the dialog's date and time box: date, two blanks, time, then " SUN" on Sundays
// and otherwise two blanks and the weekday number 1 (Monday) .. 6 (Saturday).
std::string ClockLabelText(std::string_view date, std::string_view time, int weekday);
