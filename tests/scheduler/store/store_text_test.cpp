// Time texts, schedule lines and name fields of the site store.
#include "scheduler/store/store_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StoreTextTest, TimeTextsOfEachList) {
  struct Case {
    const char* name;
    std::string (*text)(int);
    int index;
    std::string expected;
  };
  const Case cases[] = {
      {"midnight", StartTimeText, 0, "00:00"},        {"ten past one", StartTimeText, 7, "01:10"},
      {"last start", StartTimeText, 143, "23:50"},    {"allday", StartTimeText, 144, "Allday"},
      {"never", StartTimeText, 145, "Never"},         {"beyond the start list", StartTimeText, 146, "??:??"},
      {"negative start", StartTimeText, -1, "??:??"}, {"stop", StopTimeText, 105, "17:30"},
      {"no allday stop", StopTimeText, 144, "??:??"}, {"dim never", DimTimeText, 144, "Never"},
      {"dim not set", DimTimeText, -1, ""},           {"dim beyond", DimTimeText, 145, "??:??"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text(c.index), c.expected) << c.name;
}

TEST(StoreTextTest, ScheduleLines) {
  struct Case {
    const char* name;
    MessageRecord record;
    std::string expected;
  };
  // Each record is given as days mask, start, dim, stop. Bit 6 is Sunday, bit 5 Monday and so on
  // down to bit 0 for Saturday, so 0x3E gives Monday to Friday and 0x1C0 keeps only Sunday.
  const Case cases[] = {
      {"new record", {{}, 127, 144, -1, 143}, " S123456   Allday  23:50"},
      {"monday to friday", {{}, 0x3E, 48, 0, 105}, " -12345-   08:00   17:30"},
      {"no day, never", {{}, 0, 145, 0, 0}, " -------   Never   00:00"},
      {"sunday only, high bits ignored", {{}, 0x1C0, 0, 0, 1}, " S------   00:00   00:10"},
      {"damaged times", {{}, 127, 999, 0, -5}, " S123456   ??:??   ??:??"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScheduleLine(c.record), c.expected) << c.name;
}

TEST(StoreTextTest, SchedulesSpelledOut) {
  struct Case {
    const char* name;
    MessageRecord record;
    std::string expected;
  };
  // A stop at or before its start is marked as running past midnight, as with 132 to 12 (22:00 to
  // 02:00) or 60 to 60.
  const Case cases[] = {
      {"new record", {{}, 127, 144, -1, 143}, "Every day; all day"},
      {"weekdays", {{}, 0x3E, 48, 0, 105}, "Monday, Tuesday, Wednesday, Thursday, Friday; 08:00 to 17:30"},
      {"a night", {{}, 0x41, 132, 0, 12}, "Sunday, Saturday; 22:00 to 02:00 (runs past midnight)"},
      {"stop at the start", {{}, 0x20, 60, 0, 60}, "Monday; 10:00 to 10:00 (runs past midnight)"},
      {"no day, never", {{}, 0, 145, 0, 0}, "No day; never"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScheduleDescription(c.record), c.expected) << c.name;
  // Allday as the start never counts as running past midnight, whatever the stop is.
  EXPECT_FALSE(RunsPastMidnight(kAllday, 0));
  EXPECT_FALSE(RunsPastMidnight(0, 143));
  EXPECT_TRUE(RunsPastMidnight(143, 0));
}

// A 32-byte field filled to its end has no terminating zero, yet its text is still the whole
// field.
TEST(StoreTextTest, FieldTextEndsAtTheZeroOrTheField) {
  NameField field{};
  EXPECT_EQ(FieldText(field), "");
  field.fill('x');
  EXPECT_EQ(FieldText(field), std::string(32, 'x'));
  EXPECT_FALSE(FieldIsTerminated(field));
  field[3] = 0;
  EXPECT_EQ(FieldText(field), "xxx");
  EXPECT_TRUE(FieldIsTerminated(field));
}

// The second argument picks the store language. Bytes are read through that language's code page,
// and a byte the page cannot map yields a replacement sequence instead of failing.
TEST(StoreTextTest, NamesConvertFromTheCodePageOfTheStoreLanguage) {
  EXPECT_EQ(StoreTextToUtf8("Caf\xE9", 0), "Café");
  EXPECT_EQ(StoreTextToUtf8("\xD6\xD0", 1), "中");
  EXPECT_EQ(StoreTextToUtf8("\xA4\xA4", 2), "中");
  EXPECT_EQ(StoreTextToUtf8("\xFF", 1), "\xEF\xBF\xBD");
}

}  // namespace
