// Clock, address and clear commands, the config tables and the LED manager's checks, byte by byte.
#include "scheduler/transmit/sign_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/calendar_time.h"
#include "scheduler/transmit/led_manager.h"

namespace {

// 5 March 2025 at 14:07 was a Wednesday.
const CalendarTime kWednesday{2025, 3, 5, 14, 7, 3};

// Each of the four tables is checked as one whole string. The first shows the layout the next test
// sizes against: "]!", the address, the four characters "]\"E.", three characters per scheduled
// file, then "]$".
TEST(SignCommands, TheWorkedExampleTables) {
  // Record 0 every day, Allday to 23:50; record 1 Monday to Friday 08:00 to 17:30; dim on Never,
  // dim off not set, level 4 (62.5 %).
  const std::vector<ScheduledFile> files{{'%', 0x7F, 144, 143}, {'&', 0x3E, 48, 105}};
  const auto tables = ConfigTables("Z00", files, {144, -1, 4});
  EXPECT_EQ(tables[0], "]!Z00]\"E.  %  &]$");
  EXPECT_EQ(tables[1], "]!Z00]\"E2%7?&3>]$");
  EXPECT_EQ(tables[2], "]!Z00]\"E)%??8?&3069]$");
  EXPECT_EQ(tables[3], "]!Z00]\"E/????:8]$");
}

TEST(SignCommands, TablesAtTheirLimitsStayPrintable) {
  // 83 labels, a 1,023-character address list, Never starts, a time dim, and damaged levels.
  std::vector<ScheduledFile> files;
  // From '%' (0x25) to 'w' (0x77) there are 0x77 - 0x25 + 1 = 83 labels.
  for (char label = '%'; label <= 'w'; ++label) files.push_back({label, 0x01, 145, 0});
  const std::string addresses(1023, 'A');
  const auto tables = ConfigTables(addresses, files, {47, 0, 7});
  // Worked size: 2 for "]!", 1023 address characters, 4 for the table's opening, 3 for each of the
  // 83 files and 2 for "]$", 1280 characters in all.
  EXPECT_EQ(tables[0].size(), 2 + 1023 + 4 + 3 * 83 + 2);
  EXPECT_EQ(tables[2].substr(2 + 1023 + 4, 5), "%?>00");
  EXPECT_EQ(tables[3].substr(2 + 1023 + 4), "2?00:>]$");
  // Levels below the range, just above it and far above it must each still yield a sent character
  // between '0' and '>'. The character checked is the one just before the closing "]$".
  for (int level : {-5, 8, 1000}) {
    const std::string dim = ConfigTables("Z00", files, {0, 0, level})[3];
    const char sent = dim[dim.size() - 3];
    EXPECT_TRUE(sent >= '0' && sent <= '>') << level;
  }
}

// Each nibble is written as '0' plus its value, so 15 becomes '?' and 14 becomes '>'. 143 is 0x8F
// and gives "8?".
TEST(SignCommands, NibbleDigits) {
  EXPECT_EQ(NibbleDigits(0xFF), "??");
  EXPECT_EQ(NibbleDigits(0xFE), "?>");
  EXPECT_EQ(NibbleDigits(143), "8?");
  EXPECT_EQ(NibbleDigits(127), "7?");
  EXPECT_EQ(NibbleDigits(0), "00");
}

// Each command comes in five pieces: the target after "]!", "]\"", "E", the payload and "]$". From
// kWednesday the date payload carries month 03, day 05 and year 25, and the time payload carries
// hour and minute. The weekday payload is the last field plus one, so 3 becomes "&4".
TEST(SignCommands, ClockAddressAndClearCommandsInFivePieces) {
  const auto clock = ClockCommands("Z00", kWednesday);
  EXPECT_EQ(clock[0], (CommandPieces{"]!Z00", "]\"", "E", ";030525", "]$"}));
  EXPECT_EQ(clock[1], (CommandPieces{"]!Z00", "]\"", "E", " 1407", "]$"}));
  EXPECT_EQ(clock[2], (CommandPieces{"]!Z00", "]\"", "E", "&4", "]$"}));
  // The command goes to the first address and carries the second one after "P".
  EXPECT_EQ(NewAddressCommand("BFF", "A01"), (CommandPieces{"]!BFF", "]\"", "P", "A01", "]$"}));
  EXPECT_EQ(JoinPieces(ClearMemoryCommand("A01")), "]!A01]\"X]$");
  // Sunday is 1, Saturday 7.
  EXPECT_EQ(ClockCommands("Z00", {2025, 3, 9, 0, 0, 0})[2][3], "&1");
  // A last field of 6 changes nothing in the time payload, which holds only the hour and the
  // minute.
  EXPECT_EQ(ClockCommands("Z00", {2025, 3, 8, 23, 59, 6})[1][3], " 2359");
}

// Weekdays count from 0 on Sunday, so 29 February 2024, a Thursday, gets 4. Input is rejected for
// an impossible date, hour 24, minute 60, unpadded or signed fields, an extra blank, or text that
// is no date at all.
TEST(CalendarTime, TypedDatesGetTheirWeekday) {
  EXPECT_EQ(ParseCalendarTime("2025-03-05 14:07"), kWednesday);
  EXPECT_EQ(ParseCalendarTime("2024-02-29 00:00")->weekday, 4);
  // Signs and blanks in a field would go to the sign as they are (" -107" for hour -1).
  for (const char* bad : {"2025-02-29 10:00", "2025-03-05 24:00", "2025-03-05 14:60", "2025-3-5 14:07", "", "now",
                          "2025-03-05 -1:07", "2025-03-05 14:-5", "-001-03-05 14:07", "2025-03-05  1:07"}) {
    EXPECT_FALSE(ParseCalendarTime(bad).has_value()) << bad;
  }
}

// Each case lists, in order, the steps LedSteps must return; an empty list means the command goes
// ahead without a question. For ClearMemory the clear question comes before the length check of
// the target.
TEST(LedManager, ChecksAndQuestionsInTheirOrder) {
  using K = LedStep::Kind;
  struct Case {
    LedCommand command;
    const char* target;
    const char* newId;
    std::vector<LedStep> steps;
  };
  const LedStep clearQuestion{K::Confirm, "Notice!!!  Are you sure to clear memory of sign? "};
  const Case cases[] = {
      {LedCommand::ReplaceDateTime, "Z00", "", {}},
      {LedCommand::ReplaceDateTime, "Z0", "", {{K::Refuse, "Error in Target ID."}}},
      {LedCommand::ReplaceDateTime, "Z000", "", {{K::Refuse, "Error in Target ID."}}},
      {LedCommand::ReplaceNewId, "BFF", "A01", {}},
      {LedCommand::ReplaceNewId,
       "BF",
       "A0",
       {{K::Refuse, "Error in Target ID., Id. composed by 3 chars"},
        {K::Refuse, "Error in New ID., Id. composed by 3 chars"}}},
      {LedCommand::ReplaceNewId,
       "Z00",
       "Z00",
       {{K::Confirm, "Notice!!!  All Sign(\"Z00\") ID. setup to same value!!!,Are you sure?!"},
        {K::Confirm, "Notice!!!  New Sign ID. setup to \"Z00\" !!!Are you sure?!"}}},
      {LedCommand::ClearMemory, "A01", "", {clearQuestion}},
      {LedCommand::ClearMemory,
       "Z00",
       "",
       {clearQuestion, {K::Confirm, "Notice!!!  Operate to All Sign(\"Z00\")!!!,Are you sure?!"}}},
      {LedCommand::ClearMemory, "A1", "", {clearQuestion, {K::Refuse, "Error in Target ID., Id. composed by 3 chars"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LedSteps(c.command, c.target, c.newId), c.steps) << c.target << " " << c.newId;
  }
  // ReplaceDateTime yields the three clock commands, and ClearMemory yields only the one clear
  // command.
  EXPECT_EQ(LedCommands(LedCommand::ReplaceDateTime, "Z00", "", kWednesday).size(), 3u);
  EXPECT_EQ(LedCommands(LedCommand::ClearMemory, "Z00", "", kWednesday),
            std::vector<CommandPieces>{ClearMemoryCommand("Z00")});
}

TEST(LedManager, ClockLabel) {
  // Weekday 0 is written as "SUN", while 6 is written as a blank and the digit.
  EXPECT_EQ(ClockLabelText("09/03/2025", "10:00:00", 0), "09/03/2025  10:00:00 SUN");
  EXPECT_EQ(ClockLabelText("08/03/2025", "23:59:59", 6), "08/03/2025  23:59:59  6");
}

}  // namespace
