// Texts of the site store: name fields, the code page of the store's language, time texts and schedule lines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "scheduler/store/site_records.h"

// The bytes of a zero-terminated field up to its zero, or the whole field when it has none.
std::string_view FieldText(std::span<const std::uint8_t> field);
// True when the field holds a zero byte, so that its text ends inside it.
bool FieldIsTerminated(std::span<const std::uint8_t> field);

// The language value of the code-page helpers for a store language (0 Windows-1252, 1 GB2312, 2 Big5).
int CodecLanguageOfStore(int storeLanguage);
// Store bytes as UTF-8 for messages and listings; bytes that do not convert become U+FFFD.
std::string StoreTextToUtf8(std::string_view bytes, int storeLanguage);
// The same in double quotes, as messages name sites, groups and files.
std::string QuotedStoreText(std::string_view bytes, int storeLanguage);

// "00:00".."23:50" for 0..143.
std::string ClockText(int timeIndex);
// A start time: the clock times, "Allday" (144) and "Never" (145).
std::string StartTimeText(int timeIndex);
// A stop time: the clock times only.
std::string StopTimeText(int timeIndex);
// A dim time: the clock times, "Never" (144), and "" for not set (-1).
std::string DimTimeText(int timeIndex);
// An index outside its list shows as this.
inline constexpr std::string_view kUnknownTimeText = "??:??";

// " S123456   " with '-' for each day not in the mask, the start time padded to eight, the stop time.
std::string ScheduleLine(const MessageRecord& record);

// A stop at or before a clock start time: the message plays on into the next day.
bool RunsPastMidnight(std::int32_t startTime, std::int32_t stopTime);
inline constexpr std::string_view kRunsPastMidnight = "(runs past midnight)";
// The days of a mask spelled out: "Every day", "No day", or the day names, Sunday first.
std::string DaysSpelledOut(std::int32_t dayMask);
// What a schedule line says, spelled out: "Monday, Friday; 08:00 to 17:30", "Every day; all day",
// "Every day; 22:00 to 02:00 (runs past midnight)", "Every day; never".
std::string ScheduleDescription(const MessageRecord& record);
