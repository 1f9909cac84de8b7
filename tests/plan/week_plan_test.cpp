// The plan core: which files a sign's tables leave due in each ten-minute cell of the week, the dim level, and why.
#include "plan/week_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/moment_plan.h"
#include "plan/plan_text.h"

namespace {

// Seven-bit day masks: kEveryDay sets all seven bits, and kMonday is the one bit the Monday-only
// cases below light on Monday alone. kWeekdays adds the four bits beneath kMonday. kMon is Monday
// as a weekday number, counting from Sunday as 0.
constexpr std::uint8_t kEveryDay = 0x7F;
constexpr std::uint8_t kMonday = 0x20;
constexpr std::uint8_t kWeekdays = 0x3E;
constexpr int kMon = 1;

// Step of a time of day.
constexpr int At(int hour, int minute) { return hour * 6 + minute / 10; }

// Every day, the given times, no dimming.
SignTables OneFile(std::uint8_t days, std::uint8_t start, std::uint8_t stop) {
  // The sequence holds only '%', with one day entry and one time entry under that label. The
  // dimming slot stays empty, so no span carries a dim level.
  return {"%", {{'%', days}}, {{'%', start, stop}}, std::nullopt};
}

// The spans of one day as "Mon 06:00–22:00 %&", "… blank", "… % dim 2".
std::vector<std::string> DayListing(const WeekPlan& plan, int day) {
  std::vector<std::string> lines;
  // DaySpans cuts the week at each midnight. A stretch running from Sunday night into Monday
  // therefore shows here as a Monday span from 00:00, unlike the joined stretches that BlankTexts
  // lists.
  for (const PlanSpan& span : DaySpans(plan)) {
    if (MomentOfCell(span.first).weekday != day) continue;
    std::string line = SpanText(span) + " ";
    if (plan.Blank(span.first)) {
      line += "blank";
    } else {
      // DueAt gives positions into PlayOrder, not labels, so the listing spells files in sequence
      // order. The overlap case shows '&%' because its sequence is "&%".
      for (const int position : plan.DueAt(span.first)) line += plan.PlayOrder()[static_cast<std::size_t>(position)];
      // Only non-blank spans get a dim suffix; a blank span never shows one, even inside the
      // dimming hours.
      if (const auto dim = plan.DimLevelAt(span.first)) line += " dim " + std::to_string(*dim);
    }
    lines.push_back(line);
  }
  return lines;
}

// BlankSpans joins blank cells across midnight, so one entry may run from one day into the next,
// as in "Sun 22:00–Mon 06:00".
std::vector<std::string> BlankTexts(const WeekPlan& plan) {
  std::vector<std::string> texts;
  for (const PlanSpan& span : BlankSpans(plan)) texts.push_back(SpanText(span));
  return texts;
}

// One table setup with its expected Monday listing and its blank stretches over the week. An empty
// blank list means some file is due in every cell.
struct WeekCase {
  const char* name;
  SignTables tables;
  std::vector<std::string> monday;  // Monday's spans
  std::vector<std::string> blank;   // every blank stretch of the week
};

TEST(WeekPlan, MondaysSpansAndTheBlankStretchesOfTheWeek) {
  // Times are ten-minute steps, At(hour, minute) = hour * 6 + minute / 10, so At(17, 30) is 105
  // and the day's last step, 143, is 23:50. A start of 150 or a stop of 0xFF lies past the day.
  const WeekCase cases[] = {
      {"all day, whatever the stop", OneFile(kEveryDay, kAllDayByte, 12), {"Mon 00:00–24:00 %"}, {}},
      {"never", OneFile(kEveryDay, kNeverByte, 143), {"Mon 00:00–24:00 blank"}, {"Sun 00:00–Sat 24:00"}},
      {"a start past the day is never",
       OneFile(kEveryDay, 150, 10),
       {"Mon 00:00–24:00 blank"},
       {"Sun 00:00–Sat 24:00"}},
      {"no day bit is never", OneFile(0, kAllDayByte, 143), {"Mon 00:00–24:00 blank"}, {"Sun 00:00–Sat 24:00"}},
      {"past midnight runs on the same day's bit at both ends",
       OneFile(kMonday, At(22, 0), At(6, 0)),
       {"Mon 00:00–06:00 %", "Mon 06:00–22:00 blank", "Mon 22:00–24:00 %"},
       {"Sun 00:00–24:00", "Mon 06:00–22:00", "Tue 00:00–Sat 24:00"}},
      {"a stop equal to the start runs the whole day round",
       OneFile(kMonday, At(10, 0), At(10, 0)),
       {"Mon 00:00–24:00 %"},
       {"Sun 00:00–24:00", "Tue 00:00–Sat 24:00"}},
      {"a stop past the day is midnight",
       OneFile(kMonday, At(23, 0), 0xFF),
       {"Mon 00:00–23:00 blank", "Mon 23:00–24:00 %"},
       {"Sun 00:00–Mon 23:00", "Tue 00:00–Sat 24:00"}},
      {"the stop 23:50 leaves the last ten minutes of each day blank",
       OneFile(kEveryDay, 0, 143),
       {"Mon 00:00–23:50 %", "Mon 23:50–24:00 blank"},
       {"Sun 23:50–24:00", "Mon 23:50–24:00", "Tue 23:50–24:00", "Wed 23:50–24:00", "Thu 23:50–24:00",
        "Fri 23:50–24:00", "Sat 23:50–24:00"}},
      {"overlapping files play in the sequence's order, not the labels'",
       {"&%", {{'%', kEveryDay}, {'&', kWeekdays}}, {{'%', At(6, 0), At(22, 0)}, {'&', At(8, 0), At(17, 30)}}, {}},
       {"Mon 00:00–06:00 blank", "Mon 06:00–08:00 %", "Mon 08:00–17:30 &%", "Mon 17:30–22:00 %",
        "Mon 22:00–24:00 blank"},
       {"Sun 00:00–06:00", "Sun 22:00–Mon 06:00", "Mon 22:00–Tue 06:00", "Tue 22:00–Wed 06:00", "Wed 22:00–Thu 06:00",
        "Thu 22:00–Fri 06:00", "Fri 22:00–Sat 06:00", "Sat 22:00–24:00"}},
      {"no files", {}, {"Mon 00:00–24:00 blank"}, {"Sun 00:00–Sat 24:00"}},
      {"a file without table entries is not held back", {"%", {}, {}, {}}, {"Mon 00:00–24:00 %"}, {}},
      {"the first entry of a label counts",
       {"%", {{'%', kMonday}, {'%', 0}}, {{'%', At(1, 0), At(2, 0)}, {'%', kNeverByte, 0}}, {}},
       {"Mon 00:00–01:00 blank", "Mon 01:00–02:00 %", "Mon 02:00–24:00 blank"},
       {"Sun 00:00–Mon 01:00", "Mon 02:00–Sat 24:00"}},
      {"dimming splits a file's span; a blank span stays whole",
       {"%", {{'%', kEveryDay}}, {{'%', At(4, 0), At(20, 0)}}, Dimming{At(18, 0), At(6, 0), '4'}},
       {"Mon 00:00–04:00 blank", "Mon 04:00–06:00 % dim 2", "Mon 06:00–18:00 %", "Mon 18:00–20:00 % dim 2",
        "Mon 20:00–24:00 blank"},
       {"Sun 00:00–04:00", "Sun 20:00–Mon 04:00", "Mon 20:00–Tue 04:00", "Tue 20:00–Wed 04:00", "Wed 20:00–Thu 04:00",
        "Thu 20:00–Fri 04:00", "Fri 20:00–Sat 04:00", "Sat 20:00–24:00"}},
      {"dimming with an on time of Never", {"%", {}, {}, Dimming{0xFF, 0xFF, '>'}}, {"Mon 00:00–24:00 %"}, {}},
      {"dimming to a stop past the day, at the level '>' (100 %)",
       {"%", {}, {}, Dimming{At(21, 0), 0xFF, '>'}},
       {"Mon 00:00–21:00 %", "Mon 21:00–24:00 % dim 7"},
       {}},
  };
  for (const WeekCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The tables' own sequence doubles as the list of files the sign holds, so PlayOrder is that
    // sequence unchanged. With no files both are empty and every cell is blank.
    const WeekPlan plan(c.tables, c.tables.sequence);
    EXPECT_EQ(DayListing(plan, kMon), c.monday);
    EXPECT_EQ(BlankTexts(plan), c.blank);
  }
}

TEST(WeekPlan, EachCellAgreesWithTheDecisionAtItsMoment) {
  // Three files cover several decision kinds at once. '%' runs 22:00 to 06:00 past midnight on
  // weekdays, and '&' runs from 08:00 to a stop past the day on Monday and the day of bit 0x01.
  // The apostrophe has a never start and no day entry. The dimming window also crosses midnight.
  const SignTables tables{"%&'",
                          {{'%', kWeekdays}, {'&', kMonday | 0x01}},
                          {{'%', At(22, 0), At(6, 0)}, {'&', At(8, 0), 0xFF}, {'\'', kNeverByte, 0}},
                          Dimming{At(20, 0), At(7, 0), '6'}};
  const WeekPlan plan(tables, tables.sequence);
  // Each cell is weekday * 144 + step, so the loop visits every ten minutes from Sunday 00:00 to
  // Saturday 23:50. At each one it checks that the precomputed plan matches a fresh PlanAt
  // decision for that moment.
  for (int cell = 0; cell < kCellsPerWeek; ++cell) {
    const MomentPlan moment = PlanAt(plan.Index(), plan.PlayOrder(), MomentOfCell(cell));
    ASSERT_EQ(plan.DueAt(cell), moment.due) << cell;
    ASSERT_EQ(plan.Blank(cell), moment.Blank()) << cell;
    ASSERT_EQ(plan.DimLevelAt(cell), moment.dim.level) << cell;
  }
}

TEST(MomentPlan, NamesTheRuleThatDecidedEachFile) {
  struct Case {
    const char* name;
    TimeEntry time;
    WeekMoment at;
    Decision decision;
    const char* rule;
  };
  // A start step is due and a stop step is not. 132 is At(22, 0) and 36 is At(6, 0), so that
  // past-midnight window is due at 23:00 (138) and at 05:50 (35) but not at 12:00 (72). With start
  // 138 and a stop past the day, the window runs from 23:00 to 24:00.
  const Case cases[] = {
      {"start inclusive", {'%', At(8, 0), At(12, 0)}, {kMon, At(8, 0)}, {true, ScheduleRule::Window}, "08:00–12:00"},
      {"stop exclusive", {'%', At(8, 0), At(12, 0)}, {kMon, At(12, 0)}, {false, ScheduleRule::Window}, "08:00–12:00"},
      {"all day", {'%', kAllDayByte, 0}, {kMon, At(3, 0)}, {true, ScheduleRule::AllDay}, "all day"},
      {"never", {'%', kNeverByte, kAllDayByte}, {kMon, At(3, 0)}, {false, ScheduleRule::Never}, "never"},
      {"past midnight, late",
       {'%', 132, 36},
       {kMon, At(23, 0)},
       {true, ScheduleRule::PastMidnight},
       "22:00–06:00, past midnight"},
      {"past midnight, early",
       {'%', 132, 36},
       {kMon, At(5, 50)},
       {true, ScheduleRule::PastMidnight},
       "22:00–06:00, past midnight"},
      {"past midnight, by day",
       {'%', 132, 36},
       {kMon, At(12, 0)},
       {false, ScheduleRule::PastMidnight},
       "22:00–06:00, past midnight"},
      {"stop past the day",
       {'%', 138, kAllDayByte},
       {kMon, At(23, 50)},
       {true, ScheduleRule::ToMidnight},
       "23:00–24:00, stop past the day"},
      {"not on Tuesday", {'%', kAllDayByte, 0}, {2, At(12, 0)}, {false, ScheduleRule::NotThisDay}, "not on this day"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gives '%' a Monday-only day entry, so the Tuesday case (weekday 2) is refused on
    // the day bit, while all the others ask on Monday.
    const SignTables tables{"%", {{'%', kMonday}}, {c.time}, {}};
    const ScheduleIndex index(tables);
    const MomentPlan moment = PlanAt(index, tables.sequence, c.at);
    ASSERT_EQ(moment.decisions.size(), 1u);
    EXPECT_EQ(moment.decisions[0], c.decision);
    // The only file sits at position 0 of the sequence, so due is {0} exactly when the decision
    // says due.
    EXPECT_EQ(moment.due, c.decision.due ? std::vector<int>{0} : std::vector<int>{});
    // RuleText names the rule together with the window the time entry decodes to, so the same
    // PastMidnight rule prints 22:00–06:00 from the bytes 132 and 36.
    const StepWindow window = TimeWindowOf(&c.time);
    EXPECT_EQ(RuleText(c.decision.rule, window), c.rule);
  }
  // A label the tables do not name is held back by nothing.
  const SignTables other{"%", {{'&', 0}}, {{'&', kNeverByte, 0}}, {}};
  // Only '&' has entries, and it is never due. Asking for '%' on Saturday (weekday 6) at 00:00
  // still finds it due by NoEntry.
  EXPECT_EQ(PlanAt(ScheduleIndex(other), "%", {6, 0}).decisions[0], (Decision{true, ScheduleRule::NoEntry}));
}

TEST(MomentPlan, DimsBetweenTheDimmingTimes) {
  // From 18:00 to 06:00 at level '4' (2, 37.5 %); the level character below '0' is the lowest level.
  const ScheduleIndex index({"", {}, {}, Dimming{At(18, 0), At(6, 0), '4'}});
  // At 20:00 and at 02:00 the past-midnight dimming applies at level 2. At 12:00 no level is set,
  // but the rule still names the past-midnight window that was checked.
  EXPECT_EQ(index.DimAt(At(20, 0)), (DimDecision{2, ScheduleRule::PastMidnight}));
  EXPECT_EQ(index.DimAt(At(2, 0)), (DimDecision{2, ScheduleRule::PastMidnight}));
  EXPECT_EQ(index.DimAt(At(12, 0)), (DimDecision{std::nullopt, ScheduleRule::PastMidnight}));
  // An on time of 0xFF never dims, and tables without dimming report NoEntry; in both cases the
  // level stays unset.
  EXPECT_EQ(ScheduleIndex({"", {}, {}, Dimming{0xFF, 0, '4'}}).DimAt(At(20, 0)),
            (DimDecision{std::nullopt, ScheduleRule::Never}));
  EXPECT_EQ(ScheduleIndex(SignTables{}).DimAt(0), (DimDecision{std::nullopt, ScheduleRule::NoEntry}));
  EXPECT_EQ(ScheduleIndex({"", {}, {}, Dimming{0, 0, ' '}}).DimAt(0).level, 0);
  EXPECT_DOUBLE_EQ(BrightnessOfDimLevel(2), 0.375);
}

TEST(PlanText, SpansAndTimes) {
  // Cell 144 begins Monday, so At(6, 0) + 144 is Monday 06:00. An end on a day boundary prints as
  // 24:00 of the day before, and the end's day name shows only when it differs from the start's.
  EXPECT_EQ(SpanText({At(6, 0) + 144, At(22, 0) + 144}), "Mon 06:00–22:00");
  EXPECT_EQ(SpanText({At(22, 0) + 144, 2 * 144}), "Mon 22:00–24:00");
  EXPECT_EQ(SpanText({At(22, 0) + 144, At(6, 0) + 2 * 144}), "Mon 22:00–Tue 06:00");
  EXPECT_EQ(SpanText({6 * 144 + At(23, 50), kCellsPerWeek}), "Sat 23:50–24:00");
  EXPECT_EQ(StepText(143), "23:50");
  // PlayOrder keeps the sequence's order and drops the labels the sign lacks, here the apostrophe.
  EXPECT_EQ(PlayOrder("&%'", "%&"), "&%") << "the sequence's labels the sign holds";
  EXPECT_EQ(PlayOrder("", "%&"), "%&") << "without a sequence, every file it holds";
}

}  // namespace
