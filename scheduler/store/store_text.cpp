// Texts of the site store.
#include "scheduler/store/store_text.h"

#include <algorithm>
#include <cstdio>

#include "model/text_codec.h"

// The view points into the field's own bytes, so it is valid only while that field lives; a field
// "AB", zero, "C" gives "AB".
std::string_view FieldText(std::span<const std::uint8_t> field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return {reinterpret_cast<const char*>(field.data()), static_cast<std::size_t>(end - field.begin())};
}

bool FieldIsTerminated(std::span<const std::uint8_t> field) {
  return std::find(field.begin(), field.end(), std::uint8_t{0}) != field.end();
}

// Any store language other than 1 or 2, including negative or unknown values, falls back to
// code-page language 0.
int CodecLanguageOfStore(int storeLanguage) {
  switch (storeLanguage) {
    case 1:
      return 4;  // GB2312
    case 2:
      return 5;  // Big5
    default:
      return 0;  // Windows-1252
  }
}

std::string StoreTextToUtf8(std::string_view bytes, int storeLanguage) {
  return DecodeToUtf8(bytes, CodecLanguageOfStore(storeLanguage));
}

std::string QuotedStoreText(std::string_view bytes, int storeLanguage) {
  return "\"" + StoreTextToUtf8(bytes, storeLanguage) + "\"";
}

std::string ClockText(int timeIndex) {
  if (timeIndex < 0 || timeIndex >= kTimesOfDay) return std::string(kUnknownTimeText);
  char text[8];
  // Each index is ten minutes: 53 gives hour 53 / 6 = 8 and minutes 53 % 6 * 10 = 50, so "08:50".
  // The range check above keeps the text at five characters, which fits the eight-byte buffer with
  // its terminator.
  std::snprintf(text, sizeof text, "%02d:%02d", timeIndex / 6, timeIndex % 6 * 10);
  return text;
}

std::string StartTimeText(int timeIndex) {
  if (timeIndex == kAllday) return "Allday";
  if (timeIndex == kNeverStart) return "Never";
  return ClockText(timeIndex);
}

std::string StopTimeText(int timeIndex) { return ClockText(timeIndex); }

std::string DimTimeText(int timeIndex) {
  if (timeIndex == kNeverDim) return "Never";
  // Not set shows as nothing rather than as an unknown time.
  if (timeIndex == kDimNotSet) return "";
  return ClockText(timeIndex);
}

std::string ScheduleLine(const MessageRecord& record) {
  std::string line = " S123456   ";
  for (std::size_t day = 0; day < kDayBits.size(); ++day) {
    // Position 0 is the leading space, so day d is at 1 + d. A day whose bit is clear has its
    // letter replaced by '-', and the three trailing spaces separate the days from the start time.
    if ((record.dayMask & kDayBits[day]) == 0) line[1 + day] = '-';
  }
  std::string start = StartTimeText(record.startTime);
  // The start text is padded to eight characters so that stop times line up: "Allday" becomes
  // "Allday  " and "08:00" becomes "08:00   ". A longer text is left whole.
  start.resize(std::max<std::size_t>(start.size(), 8), ' ');
  return line + start + StopTimeText(record.stopTime);
}

bool RunsPastMidnight(std::int32_t startTime, std::int32_t stopTime) {
  // Start 132 (22:00) with stop 12 (02:00) gives true, and a stop equal to the start counts as
  // well. The special start values are excluded by the upper bound, and negative values are
  // excluded by the lower bounds.
  return startTime >= 0 && startTime < kTimesOfDay && stopTime >= 0 && stopTime <= startTime;
}

std::string DaysSpelledOut(std::int32_t dayMask) {
  static constexpr std::array<std::string_view, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
  // When every bit of kEveryDay is set, the result is "Every day" whatever other bits the mask
  // has.
  if ((dayMask & kEveryDay) == kEveryDay) return "Every day";
  std::string days;
  for (std::size_t day = 0; day < kDayBits.size(); ++day) {
    // A comma goes before every name but the first, so a mask with Monday and Friday gives
    // "Monday, Friday".
    if ((dayMask & kDayBits[day]) != 0) days += (days.empty() ? "" : ", ") + std::string(kDayNames[day]);
  }
  return days.empty() ? "No day" : days;
}

std::string ScheduleDescription(const MessageRecord& record) {
  std::string text = DaysSpelledOut(record.dayMask) + "; ";
  // For all-day and never, the text ends there and the stop time is not shown.
  if (record.startTime == kAllday) return text + "all day";
  if (record.startTime == kNeverStart) return text + "never";
  text += StartTimeText(record.startTime) + " to " + StopTimeText(record.stopTime);
  if (RunsPastMidnight(record.startTime, record.stopTime)) text += " " + std::string(kRunsPastMidnight);
  return text;
}
