// The virtual sign without I/O: framing, answers, fault injection, the modem and what the sign holds.
#include "tools/virtualsign/sign_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "protocol/encoder.h"
#include "tests/support/test_messages.h"

namespace {

// Feeds every byte; the answers given, with Idle() run after the last byte.
std::string Feed(SignMachine& sign, std::string_view bytes, bool idleAtEnd = true) {
  // Answers are concatenated byte by byte; Idle() runs only when the machine asks for it, which
  // stands in for the line going quiet after the last byte.
  std::string answers;
  for (const char c : bytes) answers += sign.Receive(static_cast<std::uint8_t>(c));
  if (idleAtEnd && sign.WantsIdle()) answers += sign.Idle();
  return answers;
}

TEST(SignMachine, AnswersEndsOfCommandsAndStrayBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string answers;
  };
  // A case expecting "O" is accepted and "N" is refused; the address case expects no answer at
  // all.
  const Case cases[] = {
      {"a block with two end marks", "]!Z00]\"AZHello]$]$", "O"},
      {"a single end mark, completed by silence", "]!Z00]\"E&3]$", "O"},
      {"two commands back to back", "]!Z00]\"E&3]$]!Z00]\"AZx]$]$", "OO"},
      {"probe bytes outside any frame", "TM", "NN"},
      {"another sign's address keeps quiet", "]!Z05]\"AZx]$]$", ""},
      {"an address list naming the sign", "]!A01Z00]\"AZx]$]$", "O"},
      {"an unknown command letter", "]!Z00]\"Qx]$]$", "N"},
      {"a picture of the wrong length", "]!Z00]\"Sa!!00]$]$", "N"},
      {"an unfinished frame abandoned by a new start", "]!Z00]\"AZab]!Z00]\"AZc]$]$", "O"},
      {"a lone mark then a stray byte", "]x", "NN"},
  };
  for (const Case& c : cases) {
    // A fresh machine with default behaviour per case, so no state or half-read frame carries
    // over.
    SignMachine sign(SignBehaviour{});
    EXPECT_EQ(Feed(sign, c.bytes), c.answers) << c.name;
  }
}

TEST(SignMachine, AWriterCommandFileIsParsedBackToItsLabels) {
  // Pictures go in slots 0 and 5, each 16 rows high.
  const auto model = MessageWithPictures("Hi!", {0, 5}, 16, 20);
  std::string file;
  for (const std::uint8_t byte : EncodeMessage(*model, WriterTarget(0))) {
    // Bytes of 0x1F are left out of what is fed to the sign.
    if (byte != 0x1F) file += static_cast<char>(byte);
  }
  SignMachine sign(SignBehaviour{});
  EXPECT_EQ(Feed(sign, file), "OOOO");  // text, picture a, picture f, sequence
  const SignState& state = sign.State();
  ASSERT_EQ(state.TextFiles().count('Z'), 1u);
  // The picture calls stay in the text as labels: slot 0 is 'a', slot 5 is 'f'.
  EXPECT_EQ(state.TextFiles().at('Z'), "Hi!]?Pa]?Pf");
  ASSERT_EQ(state.Pictures().size(), 2u);
  for (const int slot : {0, 5}) {
    const SignPicture& picture = state.Pictures().at(SlotLetter(slot));
    EXPECT_EQ(picture.height, 16);
    // 3 groups over 16 rows give 48 bytes per plane.
    EXPECT_EQ(picture.groups, 3);
    ASSERT_EQ(picture.red.size(), 48u);
    // Bytes run row by row: row 1, group 1 is index 1 × 3 + 1 = 4, and row 15, group 2 is 15 × 3 +
    // 2 = 47.
    EXPECT_EQ(static_cast<std::uint8_t>(picture.red[4]), PatternRed(slot, 1, 1));
    EXPECT_EQ(static_cast<std::uint8_t>(picture.green[47]), PatternGreen(slot, 15, 2));
  }
  EXPECT_EQ(state.Sequence(), "Z");
  // The change is reported once; the second call shows that taking it resets the flag.
  EXPECT_TRUE(sign.TakeStateChange());
  EXPECT_FALSE(sign.TakeStateChange());
}

TEST(SignMachine, TablesTimeAddressAndClear) {
  SignMachine sign(SignBehaviour{});
  const std::string commands =
      "]!Z00]\"E.  %  &]$"
      "]!Z00]\"E2%7?&3>]$"
      "]!Z00]\"E)%??8?&3069]$"
      "]!Z00]\"E/????:8]$"
      "]!Z00]\"E;031524]$"
      "]!Z00]\"E 0930]$"
      "]!Z00]\"E&4]$";
  // Seven commands, seven acceptances.
  EXPECT_EQ(Feed(sign, commands), "OOOOOOO");
  const SignState& state = sign.State();
  EXPECT_EQ(state.Sequence(), "%&");
  ASSERT_EQ(state.DayTable().size(), 2u);
  EXPECT_EQ(state.DayTable()[0].days, 0x7F);
  EXPECT_EQ(state.DayTable()[1].days, 0x3E);
  ASSERT_EQ(state.TimeTable().size(), 2u);
  EXPECT_EQ(state.TimeTable()[0].start, 0xFF);
  EXPECT_EQ(state.TimeTable()[0].stop, 143);
  EXPECT_EQ(state.TimeTable()[1].start, 48);
  EXPECT_EQ(state.TimeTable()[1].stop, 105);
  ASSERT_TRUE(state.DimmingTable());
  EXPECT_EQ(state.DimmingTable()->on, 0xFF);
  EXPECT_EQ(state.DimmingTable()->level, '8');
  EXPECT_EQ(state.Clock().date, "031524");
  EXPECT_EQ(state.Clock().time, "0930");
  EXPECT_EQ(state.Clock().weekday, 4);

  // A new address: the sign answers to it (and to Z00) from then on, not to the old one.
  EXPECT_EQ(Feed(sign, "]!Z00]\"PA07]$"), "O");
  EXPECT_EQ(state.Address(), "A07");
  EXPECT_EQ(Feed(sign, "]!A07]\"X]$"), "O");
  // Clearing empties the sequence and the tables and sets the cleared flag.
  EXPECT_TRUE(state.Cleared());
  EXPECT_TRUE(state.Sequence().empty());
  EXPECT_TRUE(state.DayTable().empty());
  const std::string json = state.ToJson();
  // Substring checks leave the JSON field order free.
  EXPECT_NE(json.find("\"address\":\"A07\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"cleared\":true"), std::string::npos) << json;
}

TEST(SignMachine, FaultInjection) {
  const std::string block = "]!Z00]\"AZx]$]$";
  SignBehaviour nak;
  // The first two blocks are refused and the two after them accepted.
  nak.rejectFirst = 2;
  SignMachine rejecting(nak);
  EXPECT_EQ(Feed(rejecting, block + block + block + block), "NNOO");

  SignBehaviour silent;
  silent.silent = true;
  SignMachine quiet(silent);
  // No answer is given even to the probe byte 'T'.
  EXPECT_EQ(Feed(quiet, block + "T"), "");
  EXPECT_EQ(quiet.State().TextFiles().at('Z'), "x");  // it still takes the command

  SignBehaviour noise;
  noise.noise = true;
  SignMachine noisy(noise);
  // The noise comes before the real answer, not in place of it.
  EXPECT_EQ(Feed(noisy, block), std::string(kNoiseBytes) + "O");
}

TEST(SignMachine, AModemEchoesUntilTheDialCommandThenTheSignAnswers) {
  SignBehaviour modem;
  modem.modem = true;
  SignMachine sign(modem);
  // Before dialling, the modem echoes bytes back instead of answering them.
  EXPECT_EQ(Feed(sign, "TM"), "TM");
  EXPECT_EQ(Feed(sign, "atdt555 0101\r\n"), "atdt555 0101\r\n");
  // After the dial line, frames get answers and 'T' is refused like any stray byte.
  EXPECT_EQ(Feed(sign, "]!Z00]\"AZx]$]$T"), "ON");
  const auto log = sign.TakeLog();
  ASSERT_FALSE(log.empty());
  // The logged command has no CR LF.
  EXPECT_EQ(log.front(), "{\"event\":\"dial\",\"command\":\"atdt555 0101\"}");
}

TEST(SignMachine, TheLogHasOneLinePerCommandAndPerAnswer) {
  SignMachine sign(SignBehaviour{});
  // The first command is accepted with a byte above 0x7F; the second is a picture with planes of
  // the wrong length.
  Feed(sign, "]!Z00]\"AZ\xE9]$]$]!Z00]\"Sb!!00]$]$");
  const auto log = sign.TakeLog();
  ASSERT_EQ(log.size(), 4u);
  // The payload is logged as hex, so byte E9 appears as "E9".
  EXPECT_EQ(log[0],
            "{\"event\":\"command\",\"address\":\"Z00\",\"letter\":\"A\",\"label\":\"Z\",\"payload\":\"E9\","
            "\"endMarks\":2,\"result\":\"accepted\"}");
  EXPECT_EQ(log[1], "{\"event\":\"answer\",\"bytes\":\"O\"}");
  // "!!00" is logged as 21213030.
  EXPECT_NE(log[2].find("\"label\":\"b\",\"payload\":\"21213030\""), std::string::npos) << log[2];
  EXPECT_NE(log[2].find("rejected: picture planes of the wrong length"), std::string::npos) << log[2];
  EXPECT_EQ(log[3], "{\"event\":\"answer\",\"bytes\":\"N\"}");
  // TakeLog drains the log.
  EXPECT_TRUE(sign.TakeLog().empty());
}

TEST(SignParser, OverlongFramesAreSkippedToTheirEnd) {
  SignParser parser;
  std::vector<ParseEvent> events = parser.Feed(']');
  for (const char c : std::string("!Z00]\"A")) parser.Feed(static_cast<std::uint8_t>(c));
  std::size_t overflows = 0;
  // This is one byte past kMaxBody; only one overflow event is raised however many bytes follow.
  for (std::size_t i = 0; i <= SignParser::kMaxBody; ++i) {
    for (const ParseEvent& e : parser.Feed('q')) overflows += e.kind == ParseEvent::Kind::Overflow ? 1 : 0;
  }
  EXPECT_EQ(overflows, 1u);
  // The "]$" ends the skipped frame, the next frame is read normally, and the last byte's Feed
  // returns it.
  for (const char c : std::string("]$]!Z00]\"AZy]$]$")) events = parser.Feed(static_cast<std::uint8_t>(c));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, ParseEvent::Kind::Frame);
  EXPECT_EQ(events[0].body, "AZy");
}

// A text may end in ']' (a Big5 trail byte, say): "]]$" is that character and then the end mark.
TEST(SignParser, AMarkCharacterBeforeAnEndMarkStaysInTheText) {
  SignParser parser;
  std::vector<ParseEvent> frames;
  // The second frame's address "Z0]" shows a mark character accepted inside an address too.
  for (const char c : std::string("]!Z00]\"AZ\xA5]]$]$]!Z0]]\"AZx]$]$")) {
    for (ParseEvent& e : parser.Feed(static_cast<std::uint8_t>(c))) frames.push_back(std::move(e));
  }
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].body, "AZ\xA5]");
  EXPECT_EQ(frames[0].endMarks, 2);
  EXPECT_EQ(frames[1].address, "Z0]");
  EXPECT_EQ(frames[1].body, "AZx");
}

// A sign of a double-byte code page reads a lead byte and its trail as one character, even when the trail
// byte is ']' and the next character would otherwise complete a mark: Big5 A4 5D, then "!" and "$".
TEST(SignParser, ADoubleByteSignReadsATrailMarkAsPartOfItsCharacter) {
  // Runs the same bytes through a parser with or without double-byte pairs and keeps only the
  // frame bodies.
  const auto bodies = [](bool pairs) {
    SignParser parser(pairs);
    std::vector<std::string> read;
    const auto keep = [&read](std::vector<ParseEvent> events) {
      for (ParseEvent& e : events) {
        if (e.kind == ParseEvent::Kind::Frame) read.push_back(std::move(e.body));
      }
    };
    for (const char byte : std::string("]!Z00]\"AZ\xA4]!\xA4]$x]$]$"))
      keep(parser.Feed(static_cast<std::uint8_t>(byte)));
    // Idle() flushes any frame still waiting for silence after the last end mark.
    keep(parser.Idle());
    return read;
  };
  // With pairs, each A4 takes the following ']' as its trail byte, so "]!" and "]$" stay in the
  // text.
  EXPECT_EQ(bodies(true), std::vector<std::string>{"AZ\xA4]!\xA4]$x"});
  EXPECT_NE(bodies(false), std::vector<std::string>{"AZ\xA4]!\xA4]$x"});  // a single-byte sign reads the marks
}

}  // namespace
