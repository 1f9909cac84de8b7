// The check before the first byte: what keeps a site back, what is only a warning, over real files.
#include "scheduler/transmit/transmit_check.h"

#include <functional>

#include "tests/support/scripted_port.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"

namespace {

struct ExpectedProblem {
  CheckSeverity severity;
  std::string site;  // the site it names first
  std::string text;  // a part of its text
};

class TransmitCheckTest : public TransmitFixture {
 public:
  // The cases of the table change the store and the folder through these.
  using TransmitFixture::AddMessage;
  using TransmitFixture::home_;
  using TransmitFixture::store_;

  // Builds a group-scope request for group 0 and loads comports.ini afresh on each call, so a case
  // that rewrote the file is seen; the destination lambda captures its own copy of the loaded
  // ports, which keeps it valid after this function returns.
  TransmitCheck Check(TransmitRequest::Scope scope = TransmitRequest::Scope::CurrentGroup, int site = 0) {
    TransmitRequest request;
    request.scope = scope;
    request.group = 0;
    request.site = site;
    request.homeFolder = home_.Path();
    const ComPortsFile comPorts = LoadComPorts(home_.Path());
    request.destinations = [comPorts](int port) { return ComPortDestination(comPorts, port); };
    return CheckTransmission(store_, request, comPorts);
  }
  // A site with one good message on the port.
  int GoodSite(const std::string& name, const std::string& addresses = "Z00", int port = 1) {
    // The site gets one message built from its own name with no pictures, so a freshly built pair
    // of sites checks with no problem at all, as the "nothing wrong" case asserts.
    const int site = AddSite(name, addresses, port);
    AddMessage(site, name + ".msg", MessageWithPictures(name, {}).get());
    return site;
  }
  void ComPorts(const std::string& text) { WriteBytes(home_ / "comports.ini", Bytes(text)); }
  // Values a damaged group.dat loads with, which no editor stores.
  MessageRecord& Record(int site, int record) {
    // Casts away the const of Image() so a case can write straight into the loaded records,
    // bypassing the store's setters, to plant the values a damaged file would bring.
    return const_cast<MessageRecord&>(store_.Image().sites[site].messages[record]);
  }
  // Same as Record, for the site's own fields such as its port and dim times.
  SiteRecord& Site(int site) { return const_cast<SiteRecord&>(store_.Image().sites[site]); }
};

TEST_F(TransmitCheckTest, EachKindOfProblemAndItsSeverity) {
  struct Case {
    const char* name;
    std::function<void(TransmitCheckTest&)> prepare;  // on top of sites "North" (A01, COM 1) and "South" (B01, COM 2)
    std::vector<ExpectedProblem> expected;
  };
  const Case cases[] = {
      {"nothing wrong", [](TransmitCheckTest&) {}, {}},
      {"a missing message file",
       [](TransmitCheckTest& t) { t.AddMessage(0, "gone.msg", nullptr); },
       {{CheckSeverity::Blocking, "North", "message \"gone.msg\": the file"}}},
      {"a file that is not a message file",
       [](TransmitCheckTest& t) {
         // The record is added without content and the file is then written by hand, so the record
         // points at bytes that do not parse as a message.
         t.AddMessage(0, "bad.msg", nullptr);
         WriteBytes(MessageFolder(t.home_.Path()) / "bad.msg", Bytes("not a message"));
       },
       {{CheckSeverity::Blocking, "North", "message \"bad.msg\": not a message file"}}},
      {"a ']' in a message",
       [](TransmitCheckTest& t) { t.AddMessage(1, "sale.msg", MessageWithPictures("Sale ]$", {}).get()); },
       {{CheckSeverity::Blocking, "South", "is ']'"}}},
      {"84 messages",
       [](TransmitCheckTest& t) {
         const auto message = MessageWithPictures("m", {});
         // The site already holds one message from GoodSite, so records 1..83 bring it to 84; the
         // 84th is "m83.msg", the one the expected text names.
         for (int record = 1; record < 84; ++record) {
           t.AddMessage(0, "m" + std::to_string(record) + ".msg", message.get());
         }
       },
       {{CheckSeverity::Blocking, "North", "they run out at message 84 (\"m83.msg\")"}}},
      {"fewer messages when they use pictures",
       [](TransmitCheckTest& t) {
         // Each file calls one picture of its own: the limit falls by the pictures numbered so far.
         for (int record = 1; record < 14; ++record) {
           // Each file takes its own picture slot from record % kPictureSlots; with GoodSite's
           // message first, 13 added files make 14 messages, and the expected limit is reached at
           // message 13.
           t.AddMessage(0, "p" + std::to_string(record) + ".msg",
                        MessageWithPictures("p", {record % kPictureSlots}, 8, 8).get());
         }
       },
       {{CheckSeverity::Blocking, "North", "they run out at message 13"}}},
      {"a malformed comports.ini line",
       [](TransmitCheckTest& t) { t.ComPorts("COM2=relative/path\n"); },
       {{CheckSeverity::Blocking, "South", "COM2 cannot be used: "}}},
      {"a comports.ini line naming no device",
       [](TransmitCheckTest& t) { t.ComPorts("COM1=/dev/no-such-sign-device\n"); },
       {{CheckSeverity::Blocking, "North", "COM1 leads to /dev/no-such-sign-device, which does not exist."}}},
      {"an address list holding ']'",
       [](TransmitCheckTest& t) {
         // The fourth character of "A01]" is the ']', matching "Character 4" in the expected text;
         // the last field keeps North on port 1.
         ASSERT_TRUE(t.store_.SetSite(0, {"North", "A01]", 4, 144, -1, 1}).Ok());
       },
       {{CheckSeverity::Blocking, "North", "Character 4 of the address list is ']'"}}},
      {"an address list holding a control byte",
       [](TransmitCheckTest& t) {
         // In "B01,\x1F" the control byte is the fifth character, hence "Character 5".
         ASSERT_TRUE(t.store_.SetSite(1, {"South", "B01,\x1F", 4, 144, -1, 2}).Ok());
       },
       {{CheckSeverity::Blocking, "South", "Character 5 of the address list is the control byte 0x1F"}}},
      {"a day mask outside 0..0x7F",
       [](TransmitCheckTest& t) { t.Record(0, 0).dayMask = 0x80; },
       {{CheckSeverity::Blocking, "North", "the day mask 128 is outside 0..127."}}},
      {"a start index outside its list",
       [](TransmitCheckTest& t) { t.Record(1, 0).startTime = 146; },
       {{CheckSeverity::Blocking, "South", "the start time 146 is outside 0..145."}}},
      {"a stop index outside its list",
       [](TransmitCheckTest& t) { t.Record(0, 0).stopTime = 144; },
       {{CheckSeverity::Blocking, "North", "the stop time 144 is outside 0..143."}}},
      {"Allday and Never are kept as the sign takes them",
       [](TransmitCheckTest& t) {
         // Allday on North gives no warning, while NeverStart on South leaves its whole week
         // blank, so the only problem is South's warning spanning Sun 00:00 to Sat 24:00.
         t.Record(0, 0).startTime = kAllday;
         t.Record(1, 0).startTime = kNeverStart;
       },
       {{CheckSeverity::Warning, "South", "South is blank Sun 00:00\u2013Sat 24:00"}}},
      {"a dim time outside its list",
       [](TransmitCheckTest& t) { t.Site(1).dimOffTime = 300; },
       {{CheckSeverity::Blocking, "South", "the dim off time 300 is outside -1..144."}}},
      {"a damaged port",
       [](TransmitCheckTest& t) { t.Site(0).port = 9; },
       {{CheckSeverity::Blocking, "North", "the port 9 is outside 0..4."}}},
      {"two sites on one port share an address",
       [](TransmitCheckTest& t) {
         // South moves to COM1 and lists A01 after C05, so it shares an address with North; this
         // is only a warning, and it is filed under North, the first site it names.
         ASSERT_TRUE(t.store_.SetSite(1, {"South", "C05,A01", 4, 144, -1, 1}).Ok());
       },
       {{CheckSeverity::Warning, "North", "(A01) and site \"South\" (A01) reach the same signs on COM1"}}},
      {"two addresses that match through '?'",
       [](TransmitCheckTest& t) {
         // "A?1" matches A01 through the '?', so the two sites overlap even though the strings
         // differ.
         ASSERT_TRUE(t.store_.SetSite(1, {"South", "A?1", 4, 144, -1, 1}).Ok());
       },
       {{CheckSeverity::Warning, "North", "(A01) and site \"South\" (A?1)"}}},
      {"Z00 beside another site on the same destination",
       [](TransmitCheckTest& t) {
         // /dev/./null names the same device as /dev/null, so COM1 and COM2 lead to one
         // destination and the sites count as sharing it.
         t.ComPorts("COM1=/dev/null\nCOM2=/dev/./null\n");
         // Z00 is expected to conflict with North's A01 once both reach the same destination.
         ASSERT_TRUE(t.store_.SetSite(1, {"South", "Z00", 4, 144, -1, 2}).Ok());
       },
       {{CheckSeverity::Warning, "North", "(A01) and site \"South\" (Z00)"}}},
      {"one address on two lines is no conflict",
       [](TransmitCheckTest& t) {
         // South keeps COM 2 with no comports.ini, so the same address on another line raises
         // nothing.
         ASSERT_TRUE(t.store_.SetSite(1, {"South", "A01", 4, 144, -1, 2}).Ok());
       },
       {}},
      {"a blocked site takes part in no warning",
       [](TransmitCheckTest& t) {
         // South would share A01 with North on COM1, but its missing file blocks it, and the
         // expected list holds only the blocking problem, no conflict warning.
         ASSERT_TRUE(t.store_.SetSite(1, {"South", "A01", 4, 144, -1, 1}).Ok());
         t.AddMessage(1, "gone.msg", nullptr);
       },
       {{CheckSeverity::Blocking, "South", "message \"gone.msg\""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store and no comports.ini, so nothing one case planted
    // carries into the next.
    store_ = SiteStore();
    ASSERT_TRUE(store_.ValidateStore().empty());
    std::filesystem::remove(home_ / "comports.ini");
    GoodSite("North", "A01", 1);
    GoodSite("South", "B01", 2);
    c.prepare(*this);
    const TransmitCheck check = Check();
    // Both sites stay in the run in every case, blocked or not; blocking is reported through
    // BlockedSites, not by dropping them.
    EXPECT_EQ(check.sites, (std::vector<int>{0, 1}));
    // The counts must match before the loop indexes problems by the expected list; on a mismatch
    // the printed lines show what was found.
    ASSERT_EQ(check.problems.size(), c.expected.size()) << ::testing::PrintToString(check.Lines());
    std::vector<int> blocked;
    for (std::size_t index = 0; index < c.expected.size(); ++index) {
      const CheckProblem& problem = check.problems[index];
      const ExpectedProblem& expected = c.expected[index];
      EXPECT_EQ(problem.severity, expected.severity);
      EXPECT_EQ(store_.SiteName(problem.site), expected.site);
      EXPECT_NE(problem.text.find(expected.text), std::string::npos) << problem.text;
      // Each text starts with the site it names; a blank week is said in the words of the plan.
      EXPECT_TRUE(problem.text.starts_with("Site \"" + expected.site + "\"") ||
                  problem.text.starts_with(expected.site + " is blank "))
          << problem.text;
      // Collects the sites of blocking problems in order, which BlockedSites must reproduce
      // exactly.
      if (expected.severity == CheckSeverity::Blocking) blocked.push_back(problem.site);
    }
    EXPECT_EQ(check.BlockedSites(), blocked);
    // With two sites in the run and at most one problem per case, the check stays sendable unless
    // both are blocked.
    EXPECT_EQ(check.Sendable(), blocked.size() < 2);
  }
}

TEST_F(TransmitCheckTest, EveryProblemOfEverySiteIsListedAtOnceWithItsKind) {
  GoodSite("North", "A01", 1);
  // North and South share A01 on COM1, yet no conflict line appears below, because North is
  // blocked by its missing file.
  GoodSite("South", "A01", 1);
  // "E0]" places the ']' at character 3; East is blocked twice, once by this and once by lost.msg.
  GoodSite("East", "E0]", 3);
  AddMessage(0, "gone.msg", nullptr);
  AddMessage(2, "lost.msg", nullptr);
  ASSERT_TRUE(store_.AddSite("Quiet", 0).Ok());  // no messages: not part of a group's run
  const TransmitCheck check = Check();
  EXPECT_EQ(check.sites, (std::vector<int>{0, 1, 2}));
  // Blocks() is true while Sendable() stays true because South can still go out.
  EXPECT_EQ(check.BlockedSites(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(check.Blocks());
  EXPECT_TRUE(check.Sendable());
  const std::vector<std::string> lines = check.Lines();
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
  // rfind with position 0 only matches at the start, so these lines assert prefixes; within East
  // the address problem is listed before the message problem.
  EXPECT_EQ(lines[0].rfind("Not sent: Site \"North\", message \"gone.msg\": the file ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("Not sent: Site \"East\": Character 3 of the address list is ']'", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("Not sent: Site \"East\", message \"lost.msg\"", 0), 0u) << lines[2];

  // The current site alone is the run of Current Site.
  const TransmitCheck one = Check(TransmitRequest::Scope::CurrentSite, 1);
  // Under Current Site only site 1 is checked; South has no problem of its own.
  EXPECT_EQ(one.sites, std::vector<int>{1});
  EXPECT_TRUE(one.problems.empty());
}

TEST_F(TransmitCheckTest, ABlockedSiteIsNeverSentAndTheRestAreWithTheirSummary) {
  GoodSite("North", "A01", 1);
  GoodSite("South", "B01", 1);
  AddMessage(0, "gone.msg", nullptr);
  const TransmitCheck check = Check();
  ScriptedPort port;
  // One "O" reply is queued for each exchange the port may be asked for.
  for (int i = 0; i < 5; ++i) port.Reply("O");
  TransmitRequest request;
  request.scope = TransmitRequest::Scope::CurrentGroup;
  request.sendTime = false;
  request.homeFolder = home_.Path();
  request.commandFolder = home_.Path();
  // KeepBackBlocked marks North, the one blocked site, so RunTransmission skips it and sends South
  // alone.
  KeepBackBlocked(check, request);
  const TransmitOutcome outcome = RunTransmission(port, store_, request, observer_);
  EXPECT_FALSE(outcome.everythingAccepted);
  EXPECT_EQ(outcome.sitesSent, 1);
  // North's name never reaches the port while South's does, showing the skip happens before any
  // byte for North.
  EXPECT_EQ(port.Written().find("North"), std::string::npos);
  EXPECT_NE(port.Written().find("South"), std::string::npos);
  EXPECT_EQ(std::vector<std::string>(observer_.lines.begin() + 1, observer_.lines.begin() + 4),
            (std::vector<std::string>{"--------------------------", " Site name............North",
                                      " Skipped: the check before sending found it cannot be sent."}));
  EXPECT_EQ(observer_.messages, std::vector<std::string>{"Transmit over: 1 of 2 sites took every message and "
                                                         "table.\nNot so: North (skipped by the check)."});
  // The history learns why, days after the check's lines have gone.
  ASSERT_EQ(observer_.reports.size(), 2u);
  EXPECT_EQ(observer_.reports[0].result, SiteResult::Skipped);
  // The skipped report carries the check's own text as its reason, so the history keeps the cause.
  EXPECT_EQ(observer_.reports[0].reason, check.problems.front().text);
  EXPECT_NE(observer_.reports[0].reason.find("gone.msg"), std::string::npos) << observer_.reports[0].reason;
}

// A sign with nothing due shows nothing: each sent site whose week has a blank cell is named with its first blank
// span, as a warning that lets it be sent.
TEST_F(TransmitCheckTest, ASiteWithABlankCellIsNamedWithItsFirstBlankSpan) {
  struct Schedule {
    std::int32_t days, start, stop;
  };
  struct Case {
    const char* name;
    std::vector<Schedule> ridge;  // the schedules of Ridge's messages
    std::vector<std::string> warnings;
  };
  // Times are indices in ten-minute steps: 36 × 10 minutes is 06:00 and 132 × 10 is 22:00, as 143
  // is 23:50.
  constexpr int kNight = 36, kLate = 132;  // 06:00 and 22:00
  // Start and stop index 143, when stop is 143, covers until 23:50, which is why "0, 143" leaves
  // 23:50–24:00 blank; "never" and a zero day mask both blank the whole week.
  const Case cases[] = {
      {"all day", {{kEveryDay, kAllday, 143}}, {}},
      {"nights dark", {{kEveryDay, kNight, kLate}}, {"Ridge is blank Sun 00:00\u201306:00"}},
      {"a stop of 23:50 leaves the day's last ten minutes",
       {{kEveryDay, 0, 143}},
       {"Ridge is blank Sun 23:50\u201324:00"}},
      {"weekdays only", {{0x3E, kAllday, 143}}, {"Ridge is blank Sun 00:00\u201324:00"}},
      {"never", {{kEveryDay, kNeverStart, 143}}, {"Ridge is blank Sun 00:00\u2013Sat 24:00"}},
      {"no day", {{0, kAllday, 143}}, {"Ridge is blank Sun 00:00\u2013Sat 24:00"}},
      {"day and night messages meet past midnight", {{kEveryDay, kNight, kLate}, {kEveryDay, kLate, kNight}}, {}},
      {"overlapping messages leave a gap on Monday",
       {{kEveryDay, 0, 143}, {0x5F, 140, 2}},
       {"Ridge is blank Mon 23:50\u201324:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_ = SiteStore();
    ASSERT_TRUE(store_.ValidateStore().empty());
    GoodSite("North", "A01", 1);
    // North keeps GoodSite's default message and raises no warning, so every warning found must be
    // Ridge's.
    const int ridge = AddSite("Ridge", "B01", 2);
    for (std::size_t record = 0; record < c.ridge.size(); ++record) {
      const std::string file = "ridge" + std::to_string(record) + ".msg";
      AddMessage(ridge, file, MessageWithPictures("Ridge", {}).get());
      const Schedule& schedule = c.ridge[record];
      // The schedule is set through SetSchedule, which must accept each value, unlike the damaged
      // values planted directly in the first test.
      ASSERT_TRUE(
          store_.SetSchedule(ridge, static_cast<int>(record), schedule.days, schedule.start, schedule.stop).Ok());
    }
    const TransmitCheck check = Check();
    std::vector<std::string> warnings;
    for (const CheckProblem& problem : check.problems) {
      EXPECT_EQ(problem.severity, CheckSeverity::Warning);
      EXPECT_EQ(problem.site, ridge);
      warnings.push_back(problem.text);
    }
    // Only the first blank span is named; e.g. 36..132 every day leaves Sunday's 00:00–06:00
    // first. In the Monday case mask 0x5F clears one bit and the only cell left uncovered is
    // Monday's last ten minutes.
    EXPECT_EQ(warnings, c.warnings);
    // A blank week only warns, so the check never blocks here.
    EXPECT_FALSE(check.Blocks());
  }
}

// The sites a transmission leaves as they are get no blank warning: one kept back by the check, and one without
// messages, which is sent nothing.
TEST_F(TransmitCheckTest, NoBlankWarningForASiteThatIsNotSent) {
  const int kept = GoodSite("Kept", "A01", 1);
  // Kept is given a never-starting schedule, which alone would raise a blank warning.
  ASSERT_TRUE(store_.SetSchedule(kept, 0, kEveryDay, kNeverStart, 143).Ok());
  AddMessage(kept, "gone.msg", nullptr);
  const TransmitCheck check = Check();
  // Only the blocking line appears: the blocked site gets no blank warning.
  ASSERT_EQ(check.Lines().size(), 1u);
  EXPECT_EQ(check.Lines()[0].rfind("Not sent: Site \"Kept\", message \"gone.msg\"", 0), 0u) << check.Lines()[0];

  const int empty = AddSite("Empty", "B01", 2);
  // A site without messages is sent nothing, so even checked alone it raises no blank warning.
  EXPECT_TRUE(Check(TransmitRequest::Scope::CurrentSite, empty).problems.empty());
}

}  // namespace
