// The LED manager's checks, questions and commands as data, for the dialog and signctl alike.
#include "scheduler/transmit/led_manager.h"

namespace {

// Sign addresses are exactly three characters, and "Z00" addresses every sign.
constexpr std::size_t kAddressLength = 3;
constexpr std::string_view kBroadcast = "Z00";

LedStep Refuse(std::string_view text) { return {LedStep::Kind::Refuse, std::string(text)}; }
LedStep Confirm(std::string_view text) { return {LedStep::Kind::Confirm, std::string(text)}; }

}  // namespace

// The steps come back in order, and they may hold several refusals and confirmations together. An
// empty list means nothing needs to be refused or asked.
std::vector<LedStep> LedSteps(LedCommand command, std::string_view target, std::string_view newId) {
  std::vector<LedStep> steps;
  const bool targetLength = target.size() == kAddressLength;
  switch (command) {
    case LedCommand::ReplaceDateTime:
      if (!targetLength) steps.push_back(Refuse("Error in Target ID."));
      break;
    case LedCommand::ReplaceNewId:
      if (!targetLength) steps.push_back(Refuse("Error in Target ID., Id. composed by 3 chars"));
      if (newId.size() != kAddressLength) steps.push_back(Refuse("Error in New ID., Id. composed by 3 chars"));
      // A target and a new address that are both "Z00" add two confirmations.
      if (target == kBroadcast) {
        steps.push_back(Confirm("Notice!!!  All Sign(\"Z00\") ID. setup to same value!!!,Are you sure?!"));
      }
      if (newId == kBroadcast) steps.push_back(Confirm("Notice!!!  New Sign ID. setup to \"Z00\" !!!Are you sure?!"));
      break;
    case LedCommand::ClearMemory:
      // For clearing, the confirmation comes before the target-length refusal, so a bad target
      // still asks first.
      steps.push_back(Confirm("Notice!!!  Are you sure to clear memory of sign? "));
      if (!targetLength) steps.push_back(Refuse("Error in Target ID., Id. composed by 3 chars"));
      if (target == kBroadcast) steps.push_back(Confirm("Notice!!!  Operate to All Sign(\"Z00\")!!!,Are you sure?!"));
      break;
  }
  return steps;
}

std::vector<CommandPieces> LedCommands(LedCommand command, std::string_view target, std::string_view newId,
                                       const CalendarTime& time) {
  switch (command) {
    case LedCommand::ReplaceDateTime: {
      // The clock commands are copied into the returned list in their order.
      const auto clock = ClockCommands(target, time);
      return {clock.begin(), clock.end()};
    }
    case LedCommand::ReplaceNewId:
      return {NewAddressCommand(target, newId)};
    case LedCommand::ClearMemory:
      return {ClearMemoryCommand(target)};
  }
  // This is reached only for a command value outside the three handled cases, and gives no
  // command.
  return {};
}

std::string ClockLabelText(std::string_view date, std::string_view time, int weekday) {
  std::string text = std::string(date) + "  " + std::string(time);
  // Weekday 0 gets " SUN" after a single space. Any other value gets its number after two spaces,
  // so weekday 3 adds "  3".
  if (weekday == 0) return text + " SUN";
  return text + "  " + std::to_string(weekday);
}
