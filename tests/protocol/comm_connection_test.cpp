// The probe's judgement, Com Detect, Open && Dial, the carrier watch and the lamp over the scripted port.
#include "protocol/comm_connection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/port_probe.h"
#include "tests/support/recording_observer.h"
#include "tests/support/scripted_port.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kRule = "----------------------";

// Against this table, the reply to 'M' (r2) decides first: 'M' gives a modem and 'N' a sign,
// whatever r1 was. Only when r2 is silent (0) does r1 count, and then only 'T' makes a sign. Any
// other r2, such as 'T' or 'x', gives Nothing even after a 'T' echo.
TEST(JudgeProbe, AnswerToMFirstThenTheEchoOfT) {
  struct Case {
    std::uint8_t r1, r2;
    ProbeFinding finding;
  };
  const Case cases[] = {
      {'T', 'M', ProbeFinding::Modem},  // a modem echoes both
      {0, 'M', ProbeFinding::Modem},     {'x', 'M', ProbeFinding::Modem},
      {'N', 'N', ProbeFinding::Sign},  // a sign rejects both stray bytes
      {0, 'N', ProbeFinding::Sign},      {'T', 'N', ProbeFinding::Sign},
      {'T', 0, ProbeFinding::Sign},  // echoes 'T', silent to 'M'
      {0, 0, ProbeFinding::Nothing},     {'N', 0, ProbeFinding::Nothing},
      {'T', 'T', ProbeFinding::Nothing}, {'T', 'x', ProbeFinding::Nothing},
      {'M', 'O', ProbeFinding::Nothing},
  };
  for (const Case& c : cases) {
    // int{} prints the bytes as numbers, so a zero or unprintable reply shows up readably in a
    // failure.
    EXPECT_EQ(JudgeProbe(c.r1, c.r2), c.finding) << "r1=" << int{c.r1} << " r2=" << int{c.r2};
  }
}

// The scripted replies are used up in read order: "T" answers the first read and "" reads as
// silence on the second, so r1 = 'T' and r2 = 0, which the table above judges a sign.
TEST(ProbeExchange, WritesTAndMOneByteAtATimeAndReadsAfterEach) {
  ScriptedPort port;
  port.Open(1);
  port.Reply("T");
  port.Reply("");
  RecordingObserver observer;
  EXPECT_EQ(ProbeExchange(port, 1, observer), ProbeFinding::Sign);
  EXPECT_EQ(port.Writes(), (Lines{"T", "M"}));
  EXPECT_EQ(port.ReadCalls(), 2);
  // The observer is pumped once per read, so the count matches the two reads.
  EXPECT_EQ(observer.pumps, 2);

  // A device that vanished reads as silence: nothing found, and no more than two reads.
  ScriptedPort gone;
  gone.Open(1);
  // The device is gone before the first read, yet both reads still take place; the observer is
  // reused because only the finding and the read count are checked.
  gone.VanishAfter(0);
  EXPECT_EQ(ProbeExchange(gone, 1, observer), ProbeFinding::Nothing);
  EXPECT_EQ(gone.ReadCalls(), 2);
}

// The replies form one queue that is used up by whichever port reads. COM1 never opens and takes
// none, COM2 takes "N","N", and COM3 takes "T","M". COM4 finds the queue empty and reads silence.
TEST(ComDetect, ProbesFourPortsAt9600AndSaysWhatEachHolds) {
  ScriptedPort port;
  port.FailOpen(1);
  port.Reply("N");  // COM2: a sign
  port.Reply("N");
  port.Reply("T");  // COM3: a modem
  port.Reply("M");
  // COM4: silent
  RecordingObserver observer;
  ComDetect(port, observer);
  // The three findings are padded to the same width of 11 characters, hence the trailing spaces in
  // "FOUND SIGN " and "NO ANSWER  ". The trace that follows has no close for COM1, because a port
  // that failed to open is never closed.
  EXPECT_EQ(observer.lines,
            (Lines{kRule, "Com Detect in 9600BPS:", "  1.TEST COM1.........", "           scripted open failure",
                   "  2.TEST COM2.........", "           FOUND SIGN ", "  3.TEST COM3.........",
                   "           FOUND MODEM", "  4.TEST COM4.........", "           NO ANSWER  ", kRule}));
  // Each opened port is cleared and listened to for a moment before the probe (a server's greeting is no answer).
  EXPECT_EQ(port.Trace(), (Lines{"open 1",           "open 2",
                                 "configure 2 12 3", "clear 2",
                                 "timeouts 2 10 10", "timeouts 2 200 200",
                                 "write 2 T",        "write 2 M",
                                 "close 2",          "open 3",
                                 "configure 3 12 3", "clear 3",
                                 "timeouts 3 10 10", "timeouts 3 200 200",
                                 "write 3 T",        "write 3 M",
                                 "close 3",          "open 4",
                                 "configure 4 12 3", "clear 4",
                                 "timeouts 4 10 10", "timeouts 4 200 200",
                                 "write 4 T",        "write 4 M",
                                 "close 4"}));
}

// When every open fails, no probe runs, and each header is followed by the port's own failure
// reason; the report is still framed by the rule at both ends.
TEST(ComDetect, NothingAttachedSaysWhyEachPortDidNotOpen) {
  ScriptedPort port;
  for (int number = 1; number <= 4; ++number) port.FailOpen(number);
  RecordingObserver observer;
  ComDetect(port, observer);
  const std::string why = "           scripted open failure";
  EXPECT_EQ(observer.lines,
            (Lines{kRule, "Com Detect in 9600BPS:", "  1.TEST COM1.........", why, "  2.TEST COM2.........", why,
                   "  3.TEST COM3.........", why, "  4.TEST COM4.........", why, kRule}));
}

// The entries are added in the order given, so a dialIndex in the cases below counts from the
// first entry: with office, index 1 is "Office".
PhoneList Phones(std::initializer_list<PhoneEntry> entries) {
  PhoneList list;
  for (const PhoneEntry& entry : entries) list.Add(entry.alias, entry.number);
  return list;
}

// The fields are given in declaration order: the lamp, then the detect, lists and send flags.
CommControls Controls(Lamp lamp, bool detect, bool lists, bool send) { return {lamp, detect, lists, send}; }

// Every case opens COM2 at kBaud38400. A sign turns the lamp green. A modem turns it red and dials
// the chosen number as "atdt" + number + "\r\n". Silence still leaves the port open. Only a failed
// open prints CLOSE and returns to the gray, not-connected controls.
TEST(CommConnection, OpenAndDialOutcomes) {
  const PhoneList office = Phones({{"Depot", "555 0101"}, {"Office", "0,1234"}});
  struct Case {
    const char* name;
    std::vector<std::string> replies;  // to 'T' and 'M'
    bool openFails;
    const PhoneList* phones;
    int dialIndex;
    Lines lines;
    CommControls controls;
    bool connected;
    Lines lastWrites;  // the writes after the probe's 'T' and 'M'
  };
  // The empty list is declared before cases because the cases hold a pointer to it.
  const PhoneList none;
  const Case cases[] = {
      {"a sign",
       {"N", "N"},
       false,
       &office,
       0,
       {"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND SIGN ", kRule},
       Controls(Lamp::Green, false, false, true),
       true,
       {"T", "M"}},
      {"a modem dials the chosen entry in one write",
       {"T", "M"},
       false,
       &office,
       1,
       {"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND MODEM", "Alias   : Office",
        "Phone   : 0,1234", "Action  : Dial .......", kRule},
       Controls(Lamp::Red, false, false, true),
       true,
       {"T", "M", "atdt0,1234\r\n"}},
      {"a modem with an empty phone list dials nothing",
       {"T", "M"},
       false,
       &none,
       0,
       {"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND MODEM",
        "Feedback: No phone number chosen in \"Dial To\", nothing dialled.", kRule},
       Controls(Lamp::Red, false, false, true),
       true,
       {"T", "M"}},
      {"a modem with no entry chosen dials nothing",
       {"T", "M"},
       false,
       &office,
       -1,
       {"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: FOUND MODEM",
        "Feedback: No phone number chosen in \"Dial To\", nothing dialled.", kRule},
       Controls(Lamp::Red, false, false, true),
       true,
       {"T", "M"}},
      {"nothing answers: open, red, Send allowed",
       {"", ""},
       false,
       &office,
       0,
       {"Action  : OPEN COM2...", "Feedback: OK!        ", "Feedback: NO ANSWER  ", kRule},
       Controls(Lamp::Red, false, false, true),
       true,
       {"T", "M"}},
      {"the port does not open",
       {},
       true,
       &office,
       0,
       {"Action  : OPEN COM2...", "Feedback: ERROR!      ", "          scripted open failure", "Action  : CLOSE COM2..",
        kRule},
       Controls(Lamp::Gray, true, true, false),
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPort port;
    if (c.openFails) port.FailOpen(2);
    for (const std::string& reply : c.replies) port.Reply(reply);
    CommConnection connection(port);
    connection.Reset();
    RecordingObserver observer;
    connection.OpenOrClose(2, kBaud38400, *c.phones, c.dialIndex, observer);
    EXPECT_EQ(observer.lines, c.lines);
    EXPECT_EQ(connection.Controls(), c.controls);
    EXPECT_EQ(connection.Connected(), c.connected);
    // The port's open state must agree with Connected(): only a failed open leaves the port
    // closed, even when nothing answered.
    EXPECT_EQ(port.IsOpen(2), c.connected);
    EXPECT_EQ(port.Writes(), c.lastWrites);
    if (c.connected) {
      // Configured at the chosen speed, listened to for a moment, probed with 200 ms waits, then left
      // with 5000 ms for runs.
      const auto trace = port.Trace();
      EXPECT_EQ(trace[0], "open 2");
      // The speed chosen by the caller reaches configure; ComDetect's trace shows 12 in this place
      // for its fixed 9600 bit/s.
      EXPECT_EQ(trace[1], "configure 2 14 3");
      EXPECT_EQ(trace[2], "clear 2");
      EXPECT_EQ(trace[3], "timeouts 2 10 10");
      EXPECT_EQ(trace[4], "timeouts 2 200 200");
      // Indices 5 and 6 hold the 'T' and 'M' probe writes, so the 5000 ms timeouts are set only
      // after the probe.
      EXPECT_EQ(trace[7], "timeouts 2 5000 5000");
    }
  }
}

// OpenOrClose toggles, so a second call on a connected port closes it. It prints only the CLOSE
// line and the rule, and leaves the same controls as a failed open. No Reset is called: a fresh
// CommConnection already starts not connected.
TEST(CommConnection, PressingAgainClosesAndUnlocks) {
  ScriptedPort port;
  port.Reply("N");
  port.Reply("N");
  CommConnection connection(port);
  RecordingObserver observer;
  connection.OpenOrClose(2, kBaud9600, PhoneList(), 0, observer);
  ASSERT_TRUE(connection.Connected());
  // Clearing the lines means only the second call's output is compared.
  observer.lines.clear();
  connection.OpenOrClose(2, kBaud9600, PhoneList(), 0, observer);
  EXPECT_EQ(observer.lines, (Lines{"Action  : CLOSE COM2..", kRule}));
  EXPECT_FALSE(connection.Connected());
  EXPECT_FALSE(port.IsOpen(2));
  EXPECT_EQ(connection.Controls(), Controls(Lamp::Gray, true, true, false));
}

// The status -1 has every bit set, carrier included, yet must stay red, so a negative status
// cannot be judged by the bit test alone. The connection stays up whatever the lamp shows.
TEST(CommConnection, CarrierWatchLightsGreenOnlyOnTheCarrierBit) {
  struct Case {
    int status;
    bool green;
  };
  const Case cases[] = {{-1, false},
                        {0, false},
                        {kLineCts | kLineDsr | kLineRing, false},
                        {kLineCarrier, true},
                        {kLineCarrier | kLineCts, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    ScriptedPort port;
    port.Reply("T");
    port.Reply("M");
    CommConnection connection(port);
    RecordingObserver observer;
    // The replies 'T' then 'M' make COM1 a modem, so the lamp starts red, as the assert confirms,
    // before the watch runs.
    connection.OpenOrClose(1, kBaud9600, PhoneList(), 0, observer);
    ASSERT_EQ(connection.Controls().lamp, Lamp::Red);
    port.SetLineStatus(1, c.status);
    connection.WatchCarrier(1);
    EXPECT_EQ(connection.Controls().lamp, c.green ? Lamp::Green : Lamp::Red);
    EXPECT_TRUE(connection.Connected());
  }
  // The watch runs on a port that is not open, too: nothing changes.
  ScriptedPort idle;
  CommConnection connection(idle);
  // The connection never opened a port, so the controls keep their initial state.
  connection.WatchCarrier(3);
  EXPECT_EQ(connection.Controls(), Controls(Lamp::Gray, true, true, false));
}

// CloseDialog closes the given port and grays the lamp, but it leaves the other controls for Reset
// to restore.
TEST(CommConnection, ClosingTheDialogClosesThePortAndShowingItAgainStartsAfresh) {
  ScriptedPort port;
  port.Reply("N");
  port.Reply("N");
  CommConnection connection(port);
  RecordingObserver observer;
  connection.OpenOrClose(3, kBaud9600, PhoneList(), 0, observer);
  ASSERT_TRUE(port.IsOpen(3));
  connection.CloseDialog(3);
  EXPECT_FALSE(port.IsOpen(3));
  EXPECT_EQ(connection.Controls().lamp, Lamp::Gray);
  connection.Reset();
  EXPECT_FALSE(connection.Connected());
  EXPECT_EQ(connection.Controls(), Controls(Lamp::Gray, true, true, false));
  // Closing when nothing was opened still closes the chosen port.
  connection.CloseDialog(1);
  // The close reaches the port even though port 1 was never opened.
  EXPECT_EQ(port.Trace().back(), "close 1");
}

}  // namespace
