// The plan and the sign never disagree: random sites are transmitted to a sign machine on a pseudo-terminal, and
// for every ten-minute cell of a week the sign's player plays what the site's week plan says.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "plan/plan_text.h"
#include "protocol/termios_port.h"
#include "scheduler/transmit/site_plan.h"
#include "scheduler/transmit/site_transmission.h"
#include "tests/support/pty_sign.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"
#include "tools/virtualsign/sign_player.h"

namespace {

// A schedule as the schedule form and the site editor can store it, with all day, never and the ends of the day
// coming up often.
class RandomSchedules {
 public:
  explicit RandomSchedules(unsigned seed) : random_(seed) {}

  int Days() { return Pick(8) == 0 ? kEveryDay : Pick(kEveryDay + 1); }
  int Start() {
    switch (Pick(6)) {
      case 0:
        return kAllday;
      case 1:
        return kNeverStart;
      case 2:
        return Pick(2) == 0 ? 0 : kTimesOfDay - 1;
      default:
        return Pick(kTimesOfDay);
    }
  }
  int Stop() { return Pick(4) == 0 ? kTimesOfDay - 1 : Pick(kTimesOfDay); }
  int DimTime() {
    switch (Pick(4)) {
      case 0:
        return kDimNotSet;
      case 1:
        return kNeverDim;
      default:
        return Pick(kTimesOfDay);
    }
  }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

 private:
  std::mt19937 random_;
};

// The sign's clock in the given cell: Sunday 2 March 2025 is day 0, and the minute within the step varies.
CalendarTime ClockIn(int cell) {
  const WeekMoment at = MomentOfCell(cell);
  const int minute = at.step % 6 * 10 + cell % 10;
  return {2025, 3, 2 + at.weekday, at.step / 6, minute, at.weekday, 0};
}

class PlanAgreementTest : public TransmitFixture {
 protected:
  // A site on COM 1 with 1..12 messages of random schedules and random dimming; its index.
  int RandomSite(RandomSchedules& random, int number) {
    const std::string name = "Site" + std::to_string(number);
    EXPECT_TRUE(store_.AddSite(name, 0).Ok());
    const int site = store_.FindSiteByName(name);
    EXPECT_TRUE(
        store_.SetSite(site, {name, "Z00", random.Pick(kDimLevels), random.DimTime(), random.DimTime(), 1}).Ok());
    const int messages = 1 + random.Pick(12);
    for (int record = 0; record < messages; ++record) {
      const std::string file = "s" + std::to_string(number) + "m" + std::to_string(record) + ".msg";
      AddMessage(site, file, MessageWithPictures(file, {}).get());
      const int days = random.Days(), start = random.Start(), stop = random.Stop();
      EXPECT_TRUE(store_.SetSchedule(site, record, days, start, stop).Ok());
    }
    return site;
  }

  // What a fresh sign holds after the site's transmission.
  SignState Transmitted(int site) {
    PtySign sign;
    EXPECT_FALSE(sign.DevicePath().empty());
    TermiosPort port(DefaultComPorts());
    port.MapPort(1, sign.DevicePath());
    TransmitRequest request;
    request.site = site;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    request.commandFolder = home_.Path();
    const TransmitOutcome outcome = RunTransmission(port, store_, request, observer_);
    EXPECT_TRUE(outcome.everythingAccepted) << ::testing::PrintToString(observer_.messages);
    return sign.State();
  }
};

TEST_F(PlanAgreementTest, TheSignsPlayerPlaysTheWeekPlanInEveryCell) {
  RandomSchedules random(20250302);
  Settings face;
  face.SignHeight = 7;
  face.SignWidth = 60;
  for (int number = 0; number < 12; ++number) {
    const int site = RandomSite(random, number);
    SCOPED_TRACE("site " + std::to_string(number));
    const SignState state = Transmitted(site);
    SignPlayer player(face);
    player.Load(state);
    const WeekPlan plan = SiteWeekPlan(store_, site);
    ASSERT_EQ(plan.PlayOrder(), state.Sequence());
    for (int cell = 0; cell < kCellsPerWeek; ++cell) {
      const CalendarTime clock = ClockIn(cell);
      std::string planned;
      for (const int record : plan.DueAt(cell)) planned += FileLabelOf(record);
      ASSERT_EQ(player.DueLabels(clock), planned) << SpanText({cell, cell + 1});
      const FaceFrame frame = player.FrameAt(1, clock);
      ASSERT_EQ(frame.dimLevel, plan.DimLevelAt(cell)) << SpanText({cell, cell + 1});
      if (planned.empty()) {
        EXPECT_EQ(frame.note.rfind("Nothing is due at ", 0), 0u) << frame.note;
        continue;
      }
      // The face shows the first due file, which holds that record's message.
      ASSERT_EQ(frame.note.substr(0, 6), std::string("File ") + planned[0]) << frame.note;
      const std::string& text = state.TextFiles().at(planned[0]);
      const int record = plan.DueAt(cell).front();
      ASSERT_NE(text.find(store_.FileName(site, record)), std::string::npos);
    }
  }
}

}  // namespace
