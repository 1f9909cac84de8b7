// Formatting the date samples the way the sign shows its date fields.
#include "writer/shell/dialogs/date_sample.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "model/code_catalogue.h"

namespace {

// Indexed by month - 1 and printed only by format 9.
constexpr std::array<std::string_view, 12> kMonthNames{"Jan.", "Feb.", "Mar.", "Apri.", "May",  "June",
                                                       "July", "Aug.", "Sep.", "Oct.",  "Nov.", "Dec."};
// Indexed directly by weekDay, 0 being Sunday, for format 10.
constexpr std::array<std::string_view, 7> kWeekDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                        "Thursday", "Friday", "Saturday"};

// Formats 1..8: two numbers of the date and the two-digit year, with a separator.
struct NumericFormat {
  bool monthFirst;
  char separator;
};
// Formats come in pairs per separator, month-first then day-first, so format 3 prints
// month-day-year with '-'.
constexpr std::array<NumericFormat, 8> kNumericFormats{{
    {true, '/'},
    {false, '/'},
    {true, '-'},
    {false, '-'},
    {true, '.'},
    {false, '.'},
    {true, ' '},
    {false, ' '},
}};

// The result goes through a 64-character buffer, so a longer text is cut to 63 characters and a
// formatting error gives an empty string.
template <typename... Args>
std::string Printed(const char* format, Args... args) {
  std::array<char, 64> text{};
  const int length = std::snprintf(text.data(), text.size(), format, args...);
  return length > 0 ? std::string(text.data()) : std::string();
}

// An index outside the table gives an empty name instead of reading past it.
std::string_view NameAt(std::span<const std::string_view> names, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < names.size() ? names[static_cast<std::size_t>(index)]
                                                                      : std::string_view();
}

}  // namespace

std::string DateSample(int format, const CalendarDate& date) {
  if (format >= 1 && format <= static_cast<int>(kNumericFormats.size())) {
    const NumericFormat& f = kNumericFormats[static_cast<std::size_t>(format - 1)];
    const int first = f.monthFirst ? date.month : date.day;
    const int second = f.monthFirst ? date.day : date.month;
    // With day 5, month 3 and a year whose last two digits are 07, format 2 gives "05/03/07".
    return Printed("%02d%c%02d%c%02d", first, f.separator, second, f.separator, date.year % 100);
  }
  if (format == 9) {
    const std::string month(NameAt(kMonthNames, date.month - 1));
    // The year is printed with four digits after a comma with no space, for example "Mar. 05,"
    // followed by the year.
    return Printed("%s %02d,%04d", month.c_str(), date.day, date.year);
  }
  // Format 10 prints only the weekday name, empty when weekDay lies outside 0..6.
  if (format == 10) return std::string(NameAt(kWeekDayNames, date.weekDay));
  return {};
}

int DateCodeOf(int format) {
  if (format < 1 || format > kDateFormats) return 0;
  // Format n reads table entry n - 1; the check above keeps that index within 0..9.
  return kDateChoiceCodes[static_cast<std::size_t>(format - 1)];
}
