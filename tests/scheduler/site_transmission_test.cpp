// A site transmission over the scripted port: labels, picture labels, ports, stops and monitor lines.
#include "scheduler/transmit/site_transmission.h"

#include <algorithm>

#include "tests/scheduler/transmit_fixture.h"
#include "tests/support/runtime_dir.h"
#include "tests/support/scripted_port.h"
#include "tests/transport/test_messages.h"

namespace {

// Each test queues the scripted port's replies before calling Send; in these tests one queued
// reply answers each message or table the run sends, in the order they go out.
class SiteTransmissionTest : public TransmitFixture {
 protected:
  // Builds a request for one site or, with Scope::CurrentGroup, for group `group`. sendTime is
  // cleared so no time frames come before the messages. A 100 ms answer timeout keeps a silent
  // reply cheap for the test.
  TransmitOutcome Send(int site, TransmitRequest::Scope scope = TransmitRequest::Scope::CurrentSite, int group = 0) {
    TransmitRequest request;
    request.scope = scope;
    request.group = group;
    request.site = site;
    request.sendTime = false;
    request.homeFolder = home_.Path();
    // Command files go to runtime_, a folder apart from home_, so a test can check it is left
    // empty after the run.
    request.commandFolder = runtime_.Path();
    RunTiming timing;
    timing.answerTimeoutMs = 100;
    timing.sliceMs = 20;
    return RunTransmission(port_, store_, request, observer_, timing);
  }
  // The bytes of every write, joined.
  std::string Written() const { return port_.Written(); }

  // A folder of its own for command files, so nothing else in it hides a command file left behind.
  TempFolder runtime_;
  ScriptedPort port_;
};

// The site holds 84 message records, m0.msg to m83.msg. The run must abort with the label message
// before the 84th file, m83.msg, is sent.
TEST_F(SiteTransmissionTest, LabelsRunOutBeforeTheEightyFourthFile) {
  const int site = AddSite("North");
  const auto message = MessageWithPictures("x", {});
  for (int record = 0; record < 84; ++record) AddMessage(site, "m" + std::to_string(record) + ".msg", message.get());
  // Only 83 replies are queued: the 84th file must never need one.
  for (int i = 0; i < 83; ++i) port_.Reply("O");
  const TransmitOutcome outcome = Send(site);
  EXPECT_FALSE(outcome.everythingAccepted);
  EXPECT_EQ(observer_.messages, std::vector<std::string>{"File Label number less then 5,abort the communication"});
  const std::string written = Written();
  // Frames are matched byte for byte. Two label frames must be present and the third must be
  // absent; no "]\"E." table frame may appear, because the abort also skips the tables.
  EXPECT_NE(written.find("]\"A%x]$]$"), std::string::npos);
  EXPECT_NE(written.find("]\"Awx]$]$"), std::string::npos);
  EXPECT_EQ(written.find("]\"Axx]$]$"), std::string::npos);
  EXPECT_EQ(written.find("]\"E."), std::string::npos);  // no tables
  EXPECT_EQ(std::count(observer_.lines.begin(), observer_.lines.end(), " Sending message......m82.msg"), 1);
  EXPECT_EQ(std::count(observer_.lines.begin(), observer_.lines.end(), " Sending message......m83.msg"), 0);
  // Each command file written into runtime_ is removed with its send, even on a run that aborts.
  EXPECT_TRUE(std::filesystem::is_empty(runtime_.Path()));  // every command file went with its send
}

// Two messages with pictures in slots {3, 1} and {1, 4}. Picture labels count down from one limit
// across both messages, and slot 1 keeps the label it got in the first message.
TEST_F(SiteTransmissionTest, PictureLabelsFallFromTheLimitAcrossTheMessages) {
  const int site = AddSite("North", "A01,A02");
  const auto first = MessageWithPictures("a", {3, 1}, 8, 8);
  const auto second = MessageWithPictures("b", {1, 4}, 8, 8);
  // A flagged slot no code calls is not sent, and takes no label.
  second->SetPictureFlag(9, kSlotInUse);
  AddMessage(site, "first.msg", first.get());
  AddMessage(site, "second.msg", second.get());
  // 6 + 4: two messages and four pictures, then the four tables that
  // MonitorLinesPortsAndTablesOfASite lists one by one.
  for (int i = 0; i < 6 + 4; ++i) port_.Reply("O");
  const TransmitOutcome outcome = Send(site);
  // On failure, the observer's monitor lines are printed to show where the run stopped.
  EXPECT_TRUE(outcome.everythingAccepted) << ::testing::PrintToString(observer_.lines);
  const std::string written = Written();
  // The first message's pictures, in stream order: slot 3 is "}", slot 1 is "|"; the limit becomes "{".
  EXPECT_NE(written.find("]!A01,A02]\"A%a]?P}]?P|]$]$"), std::string::npos) << written;
  // Each picture frame carries the site's address list, like the message frames.
  EXPECT_NE(written.find("]!A01,A02]\"S|"), std::string::npos);
  EXPECT_NE(written.find("]!A01,A02]\"S}"), std::string::npos);
  // Slot 1 keeps its number 1 ("{" - 1 = "z"); slot 4 is the third picture ("{" - 2 = "y").
  EXPECT_NE(written.find("]!A01,A02]\"A&b]?Pz]?Py]$]$"), std::string::npos) << written;
  EXPECT_NE(written.find("]!A01,A02]\"Sy"), std::string::npos);
  // The count covers every 'S' byte in the whole stream, not just picture frames. It pins the
  // picture sends at four only because no other frame here holds an 'S'.
  EXPECT_EQ(std::count(written.begin(), written.end(), 'S'), 4);
  // The table frame also opens with the site's address list.
  EXPECT_NE(written.find("]!A01,A02]\"E.  %  &]$"), std::string::npos);
}

TEST_F(SiteTransmissionTest, MonitorLinesPortsAndTablesOfASite) {
  // Default port index 2 shows as "COM3" in the monitor lines and as "open 3" in the port trace.
  ASSERT_TRUE(store_.SetDefaultPort(2).Ok());  // "COM 3"
  const int site = AddSite("North");
  const auto message = MessageWithPictures("Hi", {});
  AddMessage(site, "hi.msg", message.get());
  // The message is accepted. The four replies after it answer the sequence, day, time and dimming
  // tables in that order.
  port_.Reply("O");
  port_.Reply("O");  // sequence table
  port_.Reply("N");  // day table
  port_.Reply("");   // time table: silence
  port_.Reply("O");  // dimming table
  // One "N" and one silent table are enough to make everythingAccepted false, even though the
  // message itself was accepted.
  const TransmitOutcome outcome = Send(site);
  EXPECT_FALSE(outcome.everythingAccepted);
  // The table replies map to monitor lines: "O" gives "Receive return.......OK", "N" gives
  // "...ERROR", and silence gives " Return...............None Return".
  EXPECT_EQ(observer_.lines,
            (std::vector<std::string>{
                "--------------------------", " Site name............North", "--------------------------",
                " COM port set to......COM3", " Sign ID. ............Z00", " Sending message......hi.msg",
                " Receive return.......OK", "--------------------------", " Send config table....",
                " Receive return.......OK", " Receive return.......ERROR", " Return...............None Return",
                " Receive return.......OK", " Transmit over!", "--------------------------"}));
  EXPECT_EQ(observer_.fileNames, std::vector<std::string>{"hi.msg"});
  // Every message and every table opens COM 3 afresh.
  const auto trace = port_.Trace();
  // Five opens of port 3 and no open of any other port: one for hi.msg and one for each of the
  // four tables.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "open 3"), 5);
  EXPECT_EQ(
      std::count_if(trace.begin(), trace.end(), [](const std::string& call) { return call.rfind("open", 0) == 0; }), 5);
}

// Each site that cannot be sent must stop before any table frame, and no "Sale" text may reach the
// port.
TEST_F(SiteTransmissionTest, SitesThatCannotBeSentStopWithoutTables) {
  const auto message = MessageWithPictures("x", {});
  struct Case {
    const char* name;
    std::string expectedMessage;
  };
  const int missing = AddSite("Missing");
  // The missing site's first message exists. The run still stops at gone.msg, and no tables
  // follow.
  AddMessage(missing, "here.msg", message.get());
  // A null message adds only the record; no file is written for it.
  AddMessage(missing, "gone.msg", nullptr);
  const int damaged = AddSite("Damaged");
  AddMessage(damaged, "bad.msg", nullptr);
  // A file is written under the record's name, but its bytes are not a message.
  WriteBytes(MessageFolder(home_.Path()) / "bad.msg", Bytes("not a message"));
  const int bracket = AddSite("Bracket");
  AddMessage(bracket, "sale.msg", MessageWithPictures("Sale ]$ now", {}).get());
  const int empty = AddSite("Empty");
  // Each expected text is compared by prefix only (see the substr check below), so text after it
  // may vary.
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
    // Maps the site to its case: the missing site to 0, the damaged site to 1, and the bracket
    // site to 2.
    const Case& c = cases[site == missing ? 0 : site == damaged ? 1 : 2];
    SCOPED_TRACE(c.name);
    // Observer and port are reset so each case sees only its own messages, replies and writes.
    observer_ = {};
    port_ = {};
    // Four replies are queued, enough to answer tables, which must still not be sent.
    for (int i = 0; i < 4; ++i) port_.Reply("O");
    EXPECT_FALSE(Send(site).everythingAccepted);
    ASSERT_EQ(observer_.messages.size(), 1u);
    EXPECT_EQ(observer_.messages[0].substr(0, c.expectedMessage.size()), c.expectedMessage);
    EXPECT_EQ(port_.Written().find("]\"E"), std::string::npos);
    EXPECT_EQ(port_.Written().find("Sale"), std::string::npos);
  }
  // A site without messages sends nothing at all, on no port.
  observer_ = {};
  port_ = {};
  // A single site with no messages is not "everything accepted", unlike the group of empty sites
  // in the next test.
  EXPECT_FALSE(Send(empty).everythingAccepted);
  EXPECT_TRUE(port_.Trace().empty());
  EXPECT_NE(std::find(observer_.lines.begin(), observer_.lines.end(), " No message file in this site: nothing sent."),
            observer_.lines.end());
  // No site at all.
  observer_ = {};
  // Site -1 names no site, so the run reports only "No site to send!".
  EXPECT_FALSE(Send(-1).everythingAccepted);
  EXPECT_EQ(observer_.messages, std::vector<std::string>{"     No site to send!    "});
}

// Group 1 "Quiet" lists sites 1 and 0, and neither holds a message. No port is touched, yet the
// run counts as everything accepted, and the monitor shows only the group line and the closing
// lines.
TEST_F(SiteTransmissionTest, AGroupOfEmptySitesSendsOnlyItsLines) {
  AddSite("A");
  AddSite("B");
  ASSERT_TRUE(store_.AddGroup("Quiet").Ok());
  ASSERT_TRUE(store_.SetGroup(1, "Quiet", std::vector<int>{1, 0}).Ok());
  const TransmitOutcome outcome = Send(1, TransmitRequest::Scope::CurrentGroup, 1);
  EXPECT_TRUE(outcome.everythingAccepted);
  EXPECT_TRUE(port_.Trace().empty());
  EXPECT_EQ(observer_.lines,
            (std::vector<std::string>{"Group name............Quiet", " Transmit over!", "--------------------------"}));
  // Both member sites are reported as reached, even though nothing was sent to either.
  EXPECT_EQ(observer_.sitesReached, (std::vector<int>{0, 1}));
}

// The site uses port 4, and its address list is A01. Before any message, three time frames of five
// writes each go to Z00, with one pause of 500 in between.
TEST_F(SiteTransmissionTest, TheTimeGoesFirstToEverySignOnTheSitesPort) {
  const int site = AddSite("North", "A01", 4);
  const auto message = MessageWithPictures("x", {});
  AddMessage(site, "x.msg", message.get());
  for (int i = 0; i < 5; ++i) port_.Reply("O");
  // Built by hand, not through Send (which clears sendTime), and given a time, so the time frames
  // go out first.
  TransmitRequest request;
  request.site = site;
  request.time = {2025, 3, 5, 14, 7, 3};
  request.homeFolder = home_.Path();
  // Command files go to home_ here; this test does not check what is left in that folder.
  request.commandFolder = home_.Path();
  RunTiming timing;
  timing.answerTimeoutMs = 100;
  RunTransmission(port_, store_, request, observer_, timing);
  const auto writes = port_.Writes();
  ASSERT_GE(writes.size(), 15u);
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 15),
            (std::vector<std::string>{"]!Z00", "]\"", "E", ";030525", "]$", "]!Z00", "]\"", "E", " 1407", "]$", "]!Z00",
                                      "]\"", "E", "&4", "]$"}));
  // The second call in the trace opens port 4, the site's own port, not the default port.
  EXPECT_EQ(port_.Trace()[1], "open 4");
  EXPECT_EQ(observer_.pauses, std::vector<int>{500});
  EXPECT_EQ(std::vector<std::string>(observer_.lines.begin(), observer_.lines.begin() + 2),
            (std::vector<std::string>{"--------------------------", "Send Time to all sign....."}));
}

}  // namespace
