// Lookups over the code catalogue tables.
#include "model/code_catalogue.h"

#include "model/picture_record.h"

// The ranges in kCodeRanges do not overlap, so the first match is the only one; a code between
// ranges, such as 1100, gives null.
const CodeRange* RangeOfCode(int code) {
  for (const CodeRange& range : kCodeRanges) {
    if (code >= range.first && code <= range.last) return &range;
  }
  return nullptr;
}

// Bounded by markerLast instead of last, so 3012 has the "color" folder even though
// RangeOfCode(3012) is null.
std::optional<std::string_view> MarkerFolderOf(int code) {
  for (const CodeRange& range : kCodeRanges) {
    if (code >= range.first && code <= range.markerLast) return range.markerFolder;
  }
  return std::nullopt;
}

std::optional<PositionedCode> PositionedCodeOf(int code) {
  const CodeRange* range = RangeOfCode(code);
  if (range == nullptr) return std::nullopt;
  // Four codes per item: 1013 has offset 13, so item 13/4 = 3 ("Roll Up") at position 13%4 = 1,
  // MIDDLE.
  const int offset = code - range->first;
  const auto position = static_cast<LinePosition>(offset % 4);
  if (range->family == CodeFamily::Action) return PositionedCode{&kDisplayActions[offset / 4], position};
  if (range->family == CodeFamily::Animation) return PositionedCode{&kAnimations[offset / 4], position};
  return std::nullopt;
}

// The bases 1000 and 4000 match the first codes of these ranges, and actions are searched before
// animations; "Roll Up" at 2 gives 1000 + 12 + 2 = 1014.
std::optional<int> CodeOfActionName(std::string_view actionName, int linePosition) {
  if (linePosition < 0 || linePosition > 3) return std::nullopt;
  for (std::size_t i = 0; i < kDisplayActions.size(); ++i) {
    if (kDisplayActions[i].actionName == actionName) return 1000 + 4 * static_cast<int>(i) + linePosition;
  }
  for (std::size_t i = 0; i < kAnimations.size(); ++i) {
    if (kAnimations[i].actionName == actionName) return 4000 + 4 * static_cast<int>(i) + linePosition;
  }
  return std::nullopt;
}

// Only the low four bits are used: 7010 gives 10, which is 'A'.
char StringFileLabel(int code) { return "0123456789ABCDEF"[(code - 7000) & 0x0F]; }

std::string DescribeCode(int code) {
  const CodeRange* range = RangeOfCode(code);
  if (range == nullptr) return "unknown code";
  const auto index = static_cast<std::size_t>(code - range->first);
  switch (range->family) {
    case CodeFamily::Action:
    case CodeFamily::Animation: {
      // Holds a value here, since the range was found and its family is one of the two positioned
      // ones.
      const auto positioned = *PositionedCodeOf(code);
      return std::string(range->familyName) + " " + std::string(positioned.item->actionName) + " at " +
             std::string(kLinePositionNames[positioned.position]);
    }
    case CodeFamily::Font:
      return "font " + std::string(kFonts[index].menuItem);
    case CodeFamily::Colour:
      return "colour " + std::string(kColours[index].menuItem);
    case CodeFamily::Option:
      // Indices 0 to 9 are the date formats 5000 to 5009, so 5001 gives "date dd.mm.yy".
      return index < 10 ? "date " + std::string(kOptions[index].name) : std::string(kOptions[index].name);
    case CodeFamily::Picture:
      return std::string("picture ") + SlotLetter(static_cast<int>(index));
    case CodeFamily::StringFile:
      return std::string("string file ") + StringFileLabel(code);
  }
  return "unknown code";
}
