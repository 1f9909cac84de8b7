// A site transmission over the scripted port: labels, picture labels, ports, stops and monitor lines.
#include "scheduler/transmit/site_transmission.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

#include "protocol/quiet_window.h"
#include "scheduler/transmit/parallel_transmission.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/scripted_port.h"
#include "tests/support/test_messages.h"
#include "tests/support/transmit_fixture.h"

namespace {

// Send builds a request for one site, or for the group holding it, and leaves out the clock
// commands. Each answer gets a 100 ms timeout, so a silent reply fails quickly. Command files go
// to runtime_, so a test can check that the folder is left empty.
class SiteTransmissionTest : public TransmitFixture {
 protected:
  TransmitOutcome Send(int site, TransmitRequest::Scope scope = TransmitRequest::Scope::CurrentSite, int group = 0) {
    TransmitRequest request;
    request.scope = scope;
    request.group = group;
    request.site = site;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    request.commandFolder = runtime_.Path();
    RunTiming timing;
    timing.answerTimeoutMs = 100;
    timing.sliceMs = 20;
    // writeChunk_ is read at each send, so a test can shrink it before calling Send to split one
    // block over several writes.
    timing.writeChunk = writeChunk_;
    return RunTransmission(port_, store_, request, observer_, timing);
  }
  // The bytes of every write, joined.
  std::string Written() const { return port_.Written(); }

  TempFolder runtime_;
  ScriptedPort port_;
  // The stop test lowers this to 4.
  std::size_t writeChunk_ = 256;
};

// Only 83 labels exist, '%' to 'w', so the 84th file finds none and the site is abandoned before
// its tables.
TEST_F(SiteTransmissionTest, LabelsRunOutBeforeTheEightyFourthFile) {
  const int site = AddSite("North");
  const auto message = MessageWithPictures("x", {});
  for (int record = 0; record < 84; ++record) AddMessage(site, "m" + std::to_string(record) + ".msg", message.get());
  // One 'O' is scripted for each of the 83 files that got a label. No table answers are scripted,
  // because no table is sent.
  for (int i = 0; i < 83; ++i) port_.Reply("O");
  const TransmitOutcome outcome = Send(site);
  EXPECT_FALSE(outcome.everythingAccepted);
  EXPECT_EQ(observer_.messages,
            (std::vector<std::string>{"File Label number less then 5,abort the communication",
                                      "Transmit over: 0 of 1 site took every message and table.\nNot so: North."}));
  const std::string written = Written();
  // The message text is "x", so "]\"A" plus the label plus "x" marks each file: '%' for the first,
  // 'w' for the 83rd, and no 'x' label at all.
  EXPECT_NE(written.find("]\"A%x]$]$"), std::string::npos);
  EXPECT_NE(written.find("]\"Awx]$]$"), std::string::npos);
  EXPECT_EQ(written.find("]\"Axx]$]$"), std::string::npos);
  EXPECT_EQ(written.find("]\"E."), std::string::npos);  // no tables
  // m82.msg is the 83rd file when counting from m0, and m83.msg is never announced.
  EXPECT_EQ(std::count(observer_.lines.begin(), observer_.lines.end(), " Sending message......m82.msg"), 1);
  EXPECT_EQ(std::count(observer_.lines.begin(), observer_.lines.end(), " Sending message......m83.msg"), 0);
  EXPECT_TRUE(std::filesystem::is_empty(runtime_.Path()));  // every command file went with its send
}

// Picture labels are handed out downward across the whole site rather than starting again for each
// message, as the expected strings spell out.
TEST_F(SiteTransmissionTest, PictureLabelsFallFromTheLimitAcrossTheMessages) {
  const int site = AddSite("North", "A01,A02");
  const auto first = MessageWithPictures("a", {3, 1}, 8, 8);
  const auto second = MessageWithPictures("b", {1, 4}, 8, 8);
  // A flagged slot no code calls is not sent, and takes no label.
  second->SetPictureFlag(9, kSlotInUse);
  AddMessage(site, "first.msg", first.get());
  AddMessage(site, "second.msg", second.get());
  // Each message gives a text block and one block per called picture: two messages with two
  // pictures each make six blocks, plus four tables, for ten answers.
  for (int i = 0; i < 6 + 4; ++i) port_.Reply("O");
  const TransmitOutcome outcome = Send(site);
  EXPECT_TRUE(outcome.everythingAccepted) << ::testing::PrintToString(observer_.lines);
  const std::string written = Written();
  // The first message's pictures, in stream order: slot 3 is "}", slot 1 is "|"; the limit becomes "{".
  EXPECT_NE(written.find("]!A01,A02]\"A%a]?P}]?P|]$]$"), std::string::npos) << written;
  EXPECT_NE(written.find("]!A01,A02]\"S|"), std::string::npos);
  EXPECT_NE(written.find("]!A01,A02]\"S}"), std::string::npos);
  // Slot 1 keeps its number 1 ("{" - 1 = "z"); slot 4 is the third picture ("{" - 2 = "y").
  EXPECT_NE(written.find("]!A01,A02]\"A&b]?Pz]?Py]$]$"), std::string::npos) << written;
  EXPECT_NE(written.find("]!A01,A02]\"Sy"), std::string::npos);
  // Four 'S' appear in all the written bytes, one per called picture across both messages, so slot
  // 9 added no picture block.
  EXPECT_EQ(std::count(written.begin(), written.end(), 'S'), 4);
  EXPECT_NE(written.find("]!A01,A02]\"E.  %  &]$"), std::string::npos);
}

TEST_F(SiteTransmissionTest, MonitorLinesPortsAndTablesOfASite) {
  // The stored port is an index from 0, so 2 is shown as COM3.
  ASSERT_TRUE(store_.SetDefaultPort(2).Ok());  // "COM 3"
  const int site = AddSite("North");
  const auto message = MessageWithPictures("Hi", {});
  AddMessage(site, "hi.msg", message.get());
  // Replies are used in the order of the sends: the message first, then the sequence, day, time
  // and dimming tables.
  port_.Reply("O");
  port_.Reply("O");                         // sequence table
  port_.Reply("N");                         // day table
  port_.Reply("");                          // time table: silence
  // The 'O' comes last, yet with this many stray bytes ahead of it the answer is reported as
  // noise, not as OK.
  port_.Reply(std::string(17, 'x') + "O");  // dimming table: an 'O' among more stray bytes than a sign sends
  const TransmitOutcome outcome = Send(site);
  // Any table not accepted makes the site fall short, even though its message was taken.
  EXPECT_FALSE(outcome.everythingAccepted);
  EXPECT_EQ(observer_.lines,
            (std::vector<std::string>{
                "--------------------------", " Site name............North", "--------------------------",
                " COM port set to......COM3", " Sign ID. ............Z00", " Sending message......hi.msg",
                " Receive return.......OK", "--------------------------", " Send config table....",
                " Receive return.......OK", " Receive return.......ERROR", " Return...............None Return",
                " Receive return.......noise on the line", " Transmit over!", "--------------------------",
                "Transmit over: 0 of 1 site took every message and table. Not so: North."}));
  EXPECT_EQ(observer_.fileNames, std::vector<std::string>{"hi.msg"});
  // Every message and every table opens COM 3 afresh.
  const auto trace = port_.Trace();
  // Five opens: one for the message and one for each of the four tables, all of them on COM 3.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "open 3"), 5);
  EXPECT_EQ(
      std::count_if(trace.begin(), trace.end(), [](const std::string& call) { return call.rfind("open", 0) == 0; }), 5);
}

// Only the sequence table's reply changes between cases, and the other replies are 'O'. So
// failedAt always names the sequence table, while answer and reason tell a rejection, silence and
// noise apart.
TEST_F(SiteTransmissionTest, ATableNotTakenIsNamedInTheSitesReportWithWhy) {
  struct Case {
    std::string name, reply, answer, reason;
  };
  const Case cases[] = {
      {"rejected", "N", "ERROR", "the sign answered ERROR"},
      {"silence", "", "none", "the sign did not answer"},
      {"an answer among noise", std::string(17, 'x') + "O", "none", "its answer came among noise on the line"},
  };
  const auto message = MessageWithPictures("Hi", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case adds a new site to the same store and sends only that site, so the last report
    // belongs to this case.
    const int site = AddSite(c.name);
    AddMessage(site, "hi.msg", message.get());
    port_.Reply("O");
    port_.Reply(c.reply);  // sequence table
    // The three other tables are accepted, so only the sequence table is named.
    for (int i = 0; i < 3; ++i) port_.Reply("O");
    Send(site);
    ASSERT_FALSE(observer_.reports.empty());
    const SiteReport& report = observer_.reports.back();
    EXPECT_EQ(report.result, SiteResult::NotEverything);
    ASSERT_EQ(report.tables.size(), 4u);
    EXPECT_EQ(report.tables[0].answer, c.answer);
    EXPECT_EQ(report.failedAt, "the sequence table");
    EXPECT_EQ(report.reason, c.reason);
  }
}

// Each case is a site that stops on a file problem: a file absent from the folder, a file that
// does not read as a message, or a text holding ']'. None of them reaches its tables.
TEST_F(SiteTransmissionTest, SitesThatCannotBeSentStopWithoutTables) {
  const auto message = MessageWithPictures("x", {});
  struct Case {
    const char* name;
    std::string expectedMessage;
  };
  const int missing = AddSite("Missing");
  AddMessage(missing, "here.msg", message.get());
  AddMessage(missing, "gone.msg", nullptr);
  const int damaged = AddSite("Damaged");
  AddMessage(damaged, "bad.msg", nullptr);
  // bad.msg is given plain text, so the file exists but does not read as a message.
  WriteBytes(MessageFolder(home_.Path()) / "bad.msg", Bytes("not a message"));
  const int bracket = AddSite("Bracket");
  // In "Sale ]$ now" the ']' is character 6 when counting from 1, and the expected reason names
  // that position.
  AddMessage(bracket, "sale.msg", MessageWithPictures("Sale ]$ now", {}).get());
  const int empty = AddSite("Empty");
  const Case cases[] = {
      {"a missing file", "File \"" + (MessageFolder(home_.Path()) / "gone.msg").string() + "\" not found! "},
      {"not a message file", "File \"" + (MessageFolder(home_.Path()) / "bad.msg").string() +
                                 "\" is not a message file: the site is not sent.\n"},
      {"a ']' the sign would read as a command",
       "File \"" + (MessageFolder(home_.Path()) / "sale.msg").string() +
           "\" cannot be sent: the site is not sent.\nCharacter 6 of the message is ']', which the sign reads as "
           "the start of a command; the sign cannot show it."},
  };
  for (const int site : {missing, damaged, bracket}) {
    // The cases array is picked by which site is running, in the order missing, damaged, bracket.
    const Case& c = cases[site == missing ? 0 : site == damaged ? 1 : 2];
    SCOPED_TRACE(c.name);
    // The observer and the port are reset so each case sees only its own messages and writes. Four
    // 'O' replies cover any table answers.
    observer_ = {};
    port_ = {};
    for (int i = 0; i < 4; ++i) port_.Reply("O");
    EXPECT_FALSE(Send(site).everythingAccepted);
    ASSERT_EQ(observer_.messages.size(), 2u);  // the reason, then the summary
    // Only the start is compared, because the reason message may go on after the expected text.
    EXPECT_EQ(observer_.messages[0].substr(0, c.expectedMessage.size()), c.expectedMessage);
    EXPECT_EQ(port_.Written().find("]\"E"), std::string::npos);
    // "Sale" must not appear: no part of the bracketed message went out before the check.
    EXPECT_EQ(port_.Written().find("Sale"), std::string::npos);
  }
  // A site without messages sends nothing at all, on no port.
  observer_ = {};
  port_ = {};
  // Unlike a group of empty sites, a single empty site counts as not accepted, yet its port is
  // never opened.
  EXPECT_FALSE(Send(empty).everythingAccepted);
  EXPECT_TRUE(port_.Trace().empty());
  EXPECT_NE(std::find(observer_.lines.begin(), observer_.lines.end(), " No message file in this site: nothing sent."),
            observer_.lines.end());
  // No site at all.
  observer_ = {};
  // Site -1 gives the "No site" message, then a summary saying no site was sent.
  EXPECT_FALSE(Send(-1).everythingAccepted);
  EXPECT_EQ(observer_.messages,
            (std::vector<std::string>{"     No site to send!    ", "Transmit over: no site was sent."}));
}

// A group of two empty sites counts as accepted, opens no port and writes only the group line and
// the closing lines.
TEST_F(SiteTransmissionTest, AGroupOfEmptySitesSendsOnlyItsLines) {
  AddSite("A");
  AddSite("B");
  ASSERT_TRUE(store_.AddGroup("Quiet").Ok());
  // Group 1 lists site 1 before site 0.
  ASSERT_TRUE(store_.SetGroup(1, "Quiet", std::vector<int>{1, 0}).Ok());
  const TransmitOutcome outcome = Send(1, TransmitRequest::Scope::CurrentGroup, 1);
  EXPECT_TRUE(outcome.everythingAccepted);
  EXPECT_TRUE(port_.Trace().empty());
  EXPECT_EQ(observer_.lines,
            (std::vector<std::string>{"Group name............Quiet", " Transmit over!", "--------------------------",
                                      "Transmit over: no site was sent."}));
  EXPECT_EQ(observer_.sitesReached, (std::vector<int>{0, 1}));
}

// Here sendTime keeps its default, unlike in Send, and the clock commands go first: three commands
// of five pieces each make fifteen writes.
TEST_F(SiteTransmissionTest, TheTimeGoesFirstToEverySignOnTheSitesPort) {
  const int site = AddSite("North", "A01", 4);
  const auto message = MessageWithPictures("x", {});
  AddMessage(site, "x.msg", message.get());
  // Three answers go to the time commands, then one to the message and four to the tables.
  for (int i = 0; i < 3 + 5; ++i) port_.Reply("O");
  TransmitRequest request;
  request.site = site;
  request.time = {2025, 3, 5, 14, 7, 3};
  request.homeFolder = home_.Path();
  request.commandFolder = home_.Path();
  RunTiming timing;
  timing.answerTimeoutMs = 100;
  RunTransmission(port_, store_, request, observer_, timing);
  const auto writes = port_.Writes();
  ASSERT_GE(writes.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 15),
            (std::vector<std::string>{"]!Z00", "]\"", "E", ";030525", "]$", "]!Z00", "]\"", "E", " 1407", "]$", "]!Z00",
                                      "]\"", "E", "&4", "]$"}));
  // The second traced call opens COM 4, the port of the site.
  EXPECT_EQ(port_.Trace()[1], "open 4");
  // The run records a single pause of 500 ms.
  EXPECT_EQ(observer_.pauses, std::vector<int>{500});
  EXPECT_EQ(std::vector<std::string>(observer_.lines.begin(), observer_.lines.begin() + 3),
            (std::vector<std::string>{"--------------------------", "Send Time to all sign.....",
                                      " Time sent on.........COM4"}));
}

// Sites on COM 1, COM 2, COM 1 and COM 3, where COM 3 leads to the line of COM 1.
class TimeDestinationsTest : public SiteTransmissionTest {
 protected:
  // Four sites, all addressed "Z00": A and C on COM 1, B on COM 2 and D on COM 3.
  void SetUp() override {
    const auto message = MessageWithPictures("x", {});
    for (const auto& [name, port] : {std::pair{"A", 1}, std::pair{"B", 2}, std::pair{"C", 1}, std::pair{"D", 3}}) {
      const int site = AddSite(name, "Z00", port);
      AddMessage(site, std::string(name) + ".msg", message.get());
    }
  }
  TransmitRequest GroupRequest() const {
    TransmitRequest request;
    request.scope = TransmitRequest::Scope::CurrentGroup;
    request.site = 1;
    request.time = {2025, 3, 5, 14, 7, 3};
    request.homeFolder = home_.Path();
    request.commandFolder = runtime_.Path();
    // COM 3 maps to the same name as COM 1, so the two count as one line. The names appear in
    // brackets in the monitor lines.
    request.destinations = [](int port) { return port == 3 ? std::string("line 1") : "line " + std::to_string(port); };
    return request;
  }
  // The ports that got the three time commands, in order.
  static std::vector<int> TimePorts(const ScriptedPort& port) {
    std::vector<int> ports;
    for (const ScriptedPort::Call& call : port.Calls()) {
      if (call.op == ScriptedPort::Op::Write && std::string(call.bytes.begin(), call.bytes.end()) == ";030525") {
        ports.push_back(call.port);
      }
    }
    return ports;
  }
};

TEST_F(TimeDestinationsTest, TheTimeGoesOnceToEachLineTheSitesUseBeforeAnySite) {
  // Two lines get three time commands each, then four sites need five answers each: the message
  // and four tables.
  for (int i = 0; i < 2 * 3 + 4 * 5; ++i) port_.Reply("O");  // three time commands per line, then the sites
  const TransmitOutcome outcome = RunTransmission(port_, store_, GroupRequest(), observer_);
  EXPECT_TRUE(outcome.everythingAccepted);
  // COM 3 is left out because its line already had the time through COM 1.
  EXPECT_EQ(TimePorts(port_), (std::vector<int>{1, 2}));
  EXPECT_EQ(std::vector<std::string>(observer_.lines.begin(), observer_.lines.begin() + 4),
            (std::vector<std::string>{"--------------------------", "Send Time to all sign.....",
                                      " Time sent on.........COM1 (line 1)", " Time sent on.........COM2 (line 2)"}));
  // Both time commands come before the first site's text.
  const std::string written = port_.Written();
  // The last weekday command comes before the first text block, so the time is done before any
  // site starts.
  EXPECT_LT(written.rfind("&4]$"), written.find("]\"A%"));
  EXPECT_EQ(observer_.pauses, std::vector<int>{500});

  // A port that does not open misses the time, says so, and the others still get it.
  observer_ = {};
  port_ = {};
  // COM 2 now fails to open, so only COM 1 gets the time. Three sites can still be sent (A, C and
  // D), which accounts for three time answers and fifteen site answers.
  port_.FailOpen(2);
  for (int i = 0; i < 3 + 3 * 5; ++i) port_.Reply("O");
  // The run falls short because B's port never opens.
  EXPECT_FALSE(RunTransmission(port_, store_, GroupRequest(), observer_).everythingAccepted);
  EXPECT_EQ(TimePorts(port_), std::vector<int>{1});
  // Index 3 comes after the separator, the heading and the COM1 line.
  EXPECT_EQ(observer_.lines[3], " Time not sent on.....COM2 (line 2)");
  EXPECT_EQ(observer_.messages.front(), "Serial port can't open!\nscripted open failure");
}

TEST_F(TimeDestinationsTest, SkippedSitesGetNoTimeAndARunWithoutSitesUsesTheSelectedSitesPort) {
  TransmitRequest request = GroupRequest();
  // With B skipped, no site uses COM 2, so only the line of COM 1 gets the time. Three sites at
  // five answers each remain.
  request.skippedSites = {1};  // B, alone on COM 2
  for (int i = 0; i < 3 * 5; ++i) port_.Reply("O");
  RunTransmission(port_, store_, request, observer_);
  EXPECT_EQ(TimePorts(port_), std::vector<int>{1});

  observer_ = {};
  port_ = {};
  // The new group is number 1 and has no members, so the time goes to the port of request.site,
  // which is B on COM 2.
  ASSERT_TRUE(store_.AddGroup("Empty").Ok());
  request.group = 1;
  request.skippedSites.clear();
  RunTransmission(port_, store_, request, observer_);
  EXPECT_EQ(TimePorts(port_), std::vector<int>{2});  // B's
}

TEST_F(TimeDestinationsTest, PortsInParallelSendTheTimeOnceToEachLineToo) {
  std::deque<ScriptedPort> made;
  std::mutex mutex;
  // Each port the factory makes gets 64 'O' replies and is kept in the deque, so every port's
  // writes can be read after the run. The lock guards the deque against runs asking for ports at
  // the same time.
  const PortFactory factory = [&]() -> std::unique_ptr<SerialPort> {
    const std::lock_guard lock(mutex);
    ScriptedPort& port = made.emplace_back();
    for (int i = 0; i < 64; ++i) port.Reply("O");
    return std::make_unique<LentPort>(port);
  };
  const TransmitOutcome outcome = RunParallelTransmission(factory, store_, GroupRequest(), observer_);
  EXPECT_TRUE(outcome.everythingAccepted);
  std::vector<int> timePorts;
  for (const ScriptedPort& port : made) {
    for (const int timePort : TimePorts(port)) timePorts.push_back(timePort);
  }
  EXPECT_EQ(timePorts, (std::vector<int>{1, 2}));
  EXPECT_EQ(observer_.lines[2], " Time sent on.........COM1 (line 1)");
}

TEST_F(SiteTransmissionTest, EveryRunEndsWithOneSummaryLineAndOneBoxNamingTheSitesThatDidNotTakeEverything) {
  const auto message = MessageWithPictures("x", {});
  // North and West send one message each, while South stops at its missing second file.
  const int north = AddSite("North");
  AddMessage(north, "n.msg", message.get());
  const int south = AddSite("South");
  AddMessage(south, "s1.msg", message.get());
  AddMessage(south, "gone.msg", nullptr);  // stops the site after s1.msg was sent
  const int west = AddSite("West");
  AddMessage(west, "w.msg", message.get());
  struct Case {
    const char* name;
    TransmitRequest::Scope scope;
    int site;
    std::string summary;
  };
  const Case cases[] = {
      {"a site that took everything", TransmitRequest::Scope::CurrentSite, north,
       "Transmit over: 1 of 1 site took every message and table."},
      {"a site that stopped after a message was sent", TransmitRequest::Scope::CurrentSite, south,
       "Transmit over: 0 of 1 site took every message and table.\nNot so: South."},
      {"a group", TransmitRequest::Scope::CurrentGroup, north,
       "Transmit over: 2 of 3 sites took every message and table.\nNot so: South."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    observer_ = {};
    port_ = {};
    // 32 replies cover the largest case, the group of three sites.
    for (int i = 0; i < 32; ++i) port_.Reply("O");
    const TransmitOutcome outcome = Send(c.site, c.scope);
    // everythingAccepted is true exactly when the summary names no site.
    EXPECT_EQ(outcome.everythingAccepted, c.summary.find("Not so") == std::string::npos);
    ASSERT_GE(observer_.lines.size(), 3u);
    std::string line = c.summary;
    // The monitor line holds the summary with its line break turned into a space, while the
    // message keeps the break.
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_EQ(std::vector<std::string>(observer_.lines.end() - 3, observer_.lines.end()),
              (std::vector<std::string>{" Transmit over!", "--------------------------", line}));
    EXPECT_EQ(observer_.messages.back(), c.summary);
    // The summary is given once for the run, not once per site.
    EXPECT_EQ(std::count(observer_.messages.begin(), observer_.messages.end(), c.summary), 1);
  }
}

// Two sites of two messages each; the first message has a picture, so two blocks.
class StopTest : public SiteTransmissionTest {
 protected:
  void SetUp() override {
    // store_ is replaced so that site numbers start again at 0 each time a case calls SetUp.
    // Without this, A and B would be added again after the earlier copies.
    store_ = SiteStore();
    ASSERT_TRUE(store_.ValidateStore().empty());
    for (const char* name : {"A", "B"}) {
      const int site = AddSite(name, "Z00", 1);
      AddMessage(site, std::string(name) + "1.msg", MessageWithPictures("one", {0}, 8, 8).get());
      AddMessage(site, std::string(name) + "2.msg", MessageWithPictures("two", {}).get());
    }
    // 32 replies exceed what both sites need: seven answers each, for two blocks of the first
    // message, one for the second and four tables.
    for (int i = 0; i < 32; ++i) port_.Reply("O");
  }
  long TextBlocks() const {
    const std::string written = port_.Written();
    long blocks = 0;
    // Each "]\"A" starts a message text, so the count is the number of text blocks written.
    for (auto at = written.find("]\"A"); at != std::string::npos; at = written.find("]\"A", at + 1)) ++blocks;
    return blocks;
  }
  // Stops once this many answers have come in.
  void StopAfterAnswers(long answers) {
    // Each OK answer adds one monitor line, so counting those lines tells how many answers have
    // come in.
    observer_.stop = [answers](const RecordingTransmitObserver& observer) {
      return std::count(observer.lines.begin(), observer.lines.end(), " Receive return.......OK") >= answers;
    };
  }
};

TEST_F(StopTest, AStopEndsTheRunAfterTheCurrentBlocksAnswerAndClosesThePort) {
  struct Case {
    const char* name;
    long answers;
    std::string where;
    long textBlocks;  // the message texts written
    std::string summary;
  };
  // Worked counts for site A: block 1 of A1 is answer 1, its picture block answer 2, A2 answer 3
  // and the sequence table answer 4, so a stop at 4 falls before the day table. A ends at answer
  // 7, so a stop at 7 leaves only B unsent.
  const Case cases[] = {
      {"after the first block of a message", 1, " Stopped by the user after block 1 of A1.msg.", 1,
       "Not so: A (stopped), B (not reached)."},
      {"between two messages", 2, " Stopped by the user before A2.msg.", 1, "Not so: A (stopped), B (not reached)."},
      {"between two tables", 4, " Stopped by the user before the day schedule table.", 2,
       "Not so: A (stopped), B (not reached)."},
      {"between two sites", 7, " Stopped by the user before site B.", 2, "Not so: B (not reached)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    observer_ = {};
    port_ = {};
    // Resetting port_ dropped the scripted replies; SetUp puts them back along with a fresh store.
    SetUp();
    StopAfterAnswers(c.answers);
    const TransmitOutcome outcome = Send(0, TransmitRequest::Scope::CurrentGroup);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.everythingAccepted);
    // The count must match exactly, which shows that no block or table was answered after the stop
    // was taken.
    EXPECT_EQ(std::count(observer_.lines.begin(), observer_.lines.end(), " Receive return.......OK"), c.answers);
    EXPECT_NE(std::find(observer_.lines.begin(), observer_.lines.end(), c.where), observer_.lines.end())
        << ::testing::PrintToString(observer_.lines);
    // Nothing more was written after the answer that came before the stop, and the port is closed.
    const auto trace = port_.Trace();
    EXPECT_EQ(trace.back(), "close 1");
    EXPECT_FALSE(port_.IsOpen(1));
    EXPECT_EQ(TextBlocks(), c.textBlocks);
    EXPECT_EQ(observer_.messages.back().substr(observer_.messages.back().find('\n') + 1), c.summary);
  }
  // Cancel pressed after the first few bytes of the first block: the block is still written whole, and answered.
  observer_ = {};
  port_ = {};
  SetUp();
  // A 4-byte chunk splits the first block over several writes, and the stop is already true after
  // the first of them.
  writeChunk_ = 4;
  observer_.stop = [this](const RecordingTransmitObserver&) { return !port_.Written().empty(); };
  Send(0, TransmitRequest::Scope::CurrentSite);
  EXPECT_GT(port_.Writes().size(), 2u);
  // Even so, the whole first block is written and nothing after it.
  EXPECT_EQ(port_.Written(), "]!Z00]\"A%one]?P}]$]$");
  EXPECT_EQ(port_.Trace().back(), "close 1");
  EXPECT_NE(std::find(observer_.lines.begin(), observer_.lines.end(), " Stopped by the user after block 1 of A1.msg."),
            observer_.lines.end());
}

TEST_F(SiteTransmissionTest, TheTimeCommandsAnswersAreReadOffTheLine) {
  const int site = AddSite("North", "Z00", 2);
  // A greeting sits on the line before the first command. The second answer has two stray bytes
  // before its 'N', and the third command meets silence.
  port_.Greet("\r\nserver greeting\r\n");
  port_.Reply("O");
  port_.Reply("x?N");
  port_.Silence();
  const auto start = port_.Now();
  TransmitRequest request;
  request.site = site;
  request.time = {2025, 3, 5, 14, 7, 3};
  EXPECT_TRUE(SendTimeToAll(port_, store_, request, {site}, observer_));
  // Each command's answer is awaited before the next is written, and none is left on the line.
  std::string calls;
  for (const ScriptedPort::Call& call : port_.Calls()) {
    // A write counts only when it begins with "]!", the first piece of a command, and a read
    // counts only when it returned bytes.
    if (call.op == ScriptedPort::Op::Write && call.bytes.front() == ']' && call.bytes[1] == '!') calls += 'W';
    if (call.op == ScriptedPort::Op::Read && call.result > 0) calls += 'R';
  }
  EXPECT_EQ(calls, "WRWRRRW");  // the first answer, then the three bytes of the second
  ASSERT_EQ(port_.Open(2), 0);
  EXPECT_EQ(port_.Clear(2), 0);
  // A silent sign costs each command at most the wait for its answer.
  EXPECT_LE(port_.Now() - start, std::chrono::milliseconds(kQuietWindowMostMs + 3 * (kCommandAnswerWaitMs + 150)));
  // DiscardedLine(19) matches the greeting: 2 + 15 + 2 bytes for "\r\n", "server greeting" and
  // "\r\n".
  EXPECT_EQ(observer_.lines, (std::vector<std::string>{"--------------------------", "Send Time to all sign.....",
                                                       DiscardedLine(19), " Time sent on.........COM2"}));
}

}  // namespace
