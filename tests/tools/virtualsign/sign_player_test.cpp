// The face's player: schedules, actions, pages, dimming, the clock and the reading back of received text.
#include "tools/virtualsign/sign_player.h"

#include <gtest/gtest.h>

#include <string>

#include "model/code_catalogue.h"
#include "preview/preview_text.h"
#include "protocol/encoder.h"
#include "tests/support/preview_test_support.h"
#include "tools/virtualsign/sign_clock.h"

namespace {

constexpr int kHeight = 7;
constexpr int kWidth = 60;

Settings Face(int height = kHeight, int width = kWidth) {
  Settings face;
  face.SignHeight = height;
  face.SignWidth = width;
  return face;
}

// Carries out commands as the sign would: each is a command letter and its payload.
SignState Holding(std::initializer_list<std::string_view> commands) {
  // The first character is the command letter and the rest its payload; a refused command is
  // reported, but the state is still returned.
  SignState state;
  for (const std::string_view command : commands) {
    const Status applied = state.Apply(command[0], command.substr(1));
    EXPECT_TRUE(applied) << command << ": " << applied.Reason();
  }
  return state;
}

// The preview of a one-row message: what the face must show for a page of that row.
std::string PreviewOf(std::initializer_list<Piece> pieces, const Settings& face = Face()) {
  // The whole message is previewed as one row, from entry 0 to Count().
  const auto model = MakeMessage(pieces);
  PreviewPlanes planes;
  (void)BuildPreview(*model, 0, model->Count(), face, planes);
  return PreviewText(planes, face.SignHeight, face.SignWidth);
}

std::string Dots(const FaceFrame& frame, const Settings& face = Face()) {
  return PreviewText(frame.planes, face.SignHeight, face.SignWidth);
}

// Wednesday 5 March 2025.
CalendarTime At(int hour, int minute, int weekday = 3) { return {2025, 3, 5, hour, minute, weekday, 0}; }

TEST(SignPlayer, PlaysTheSequenceThenOnlyWhatTheDayAndTimeTablesLeaveDue) {
  SignState state = Holding({"A%First", "A&Second", "E.  %  &"});
  SignPlayer player(Face());
  player.Load(state);
  const std::string first = PreviewOf({"First"}), second = PreviewOf({"Second"});
  // Each page holds for kHoldMs: 1 ms shows the first, kHoldMs + 1 the second, and 2 × kHoldMs + 1
  // wraps back to the first.
  EXPECT_EQ(Dots(player.FrameAt(1, At(14, 7))), first);
  EXPECT_EQ(Dots(player.FrameAt(kHoldMs + 1, At(14, 7))), second);
  EXPECT_EQ(Dots(player.FrameAt(2 * kHoldMs + 1, At(14, 7))), first);

  // '%' every day from 08:00 to 12:00; '&' Monday to Friday all day.
  for (const std::string_view table : {"E2%7?&3>", "E)%3048&??8?"}) ASSERT_TRUE(state.Apply(table[0], table.substr(1)));
  // The player is loaded again so that it sees the new tables.
  player.Load(state);
  // At 14:07 on a Wednesday only '&' is due, so every hold shows it.
  for (const std::int64_t t : {std::int64_t{1}, kHoldMs + 1, 2 * kHoldMs + 1}) {
    const FaceFrame frame = player.FrameAt(t, At(14, 7));
    EXPECT_EQ(Dots(frame), second) << t;
    EXPECT_EQ(frame.note, "File &, page 1 of 1: Hold");
  }
  EXPECT_EQ(Dots(player.FrameAt(1, At(9, 30))), first) << "at 09:30 '%' comes first again";
  const FaceFrame sunday = player.FrameAt(1, At(14, 7, 0));
  // On Sunday neither file is due, and the frame equals an empty preview.
  EXPECT_EQ(Dots(sunday), PreviewOf({}));
  EXPECT_EQ(sunday.note, "Nothing is due at 14:07, Sunday: the face is dark.");
}

TEST(SignPlayer, DimsBetweenTheDimmingTimes) {
  // From 18:00 (step 108) to 06:00 (step 36) at level 2 (37.5 %).
  SignPlayer player(Face());
  player.Load(Holding({"AZHi", "E/6<24:4"}));
  // The range wraps past midnight: 20:00 and 02:00 fall inside it, 12:00 does not.
  EXPECT_EQ(player.FrameAt(1, At(20, 0)).dimLevel, 2);
  EXPECT_EQ(player.FrameAt(1, At(2, 0)).dimLevel, 2);
  EXPECT_EQ(player.FrameAt(1, At(12, 0)).dimLevel, std::nullopt);
  EXPECT_DOUBLE_EQ(BrightnessOfDimLevel(2), 0.375);
  player.Load(Holding({"AZHi", "E/??24:4"}));
  EXPECT_EQ(player.FrameAt(1, At(20, 0)).dimLevel, std::nullopt) << "an on time of Never";
}

// Two pages: "First" held, then "Second" brought in by the action of code.
SignState TwoPages(int code, std::string_view speed = "") {
  // File Z holds "First", the page break "].", an optional speed code, the action's command, then
  // "Second".
  const std::string text =
      "AZ]; bFirst]." + std::string(speed) + CodeCommand(code, PrefixVariant::Writer, nullptr) + "Second";
  return Holding({text});
}

TEST(SignPlayer, EachAnimatedActionEndsOnTheExactPageDots) {
  const std::string first = PreviewOf({"First"}), second = PreviewOf({"Second"});
  for (const int code : {1001, 1013, 1017, 1021, 1025, 1073, 1077, 1081, 1085, 1041, 1097}) {
    // The action's name from the code catalogue labels any failure.
    const std::string name(PositionedCodeOf(code)->item->actionName);
    SCOPED_TRACE(name);
    SignPlayer player(Face());
    player.Load(TwoPages(code));
    // The first page holds until 3000 ms; then the second comes on and holds, still, for three seconds.
    const auto settledAt = [&](std::int64_t t) {
      // The page counts as settled only if every sample taken 97 ms apart over a whole hold shows
      // it.
      for (std::int64_t hold = t; hold < t + kHoldMs; hold += 97) {
        if (Dots(player.FrameAt(hold, At(12, 0))) != second) return false;
      }
      return true;
    };
    std::int64_t t = kHoldMs;
    bool mixed = false;
    // Search in 5 ms steps, giving up after four holds.
    for (; t < 4 * kHoldMs; t += 5) {
      const std::string dots = Dots(player.FrameAt(t, At(12, 0)));
      if (dots == second && settledAt(t)) break;
      // mixed records a frame that is neither page and not dark.
      mixed = mixed || (dots != first && dots != second && dots != PreviewOf({}));
    }
    EXPECT_LT(t, 4 * kHoldMs) << "never settled on the page";
    EXPECT_GT(t, kHoldMs) << "the page came on at once";
    // Code 1001 is the one action allowed to go straight to the second page.
    EXPECT_TRUE(mixed || code == 1001) << "no frame between the pages";
  }
}

TEST(SignPlayer, SpeedCodesChangeThePace) {
  // The number of ms after the first hold until the second page is first fully shown, found 1 ms
  // at a time.
  const auto arrival = [](std::string_view speed) {
    SignPlayer player(Face());
    player.Load(TwoPages(1013, speed));
    const std::string second = PreviewOf({"Second"});
    std::int64_t t = kHoldMs;
    while (t < 4 * kHoldMs && Dots(player.FrameAt(t, At(12, 0))) != second) ++t;
    return t - kHoldMs;
  };
  // The arrival is one step per row: 7 rows × the step of speed 1.
  EXPECT_EQ(arrival("]5"), kHeight * StepMsOfSpeed(1));
  EXPECT_EQ(arrival("]9"), kHeight * StepMsOfSpeed(5));
  EXPECT_EQ(arrival(""), kHeight * StepMsOfSpeed(kDefaultSpeed));
  EXPECT_GT(StepMsOfSpeed(1), StepMsOfSpeed(5));
}

TEST(SignPlayer, OtherActionsPlayAsHoldAndSayWhatTheyAre) {
  SignPlayer player(Face());
  // Two pages whose actions the player does not animate.
  player.Load(Holding({"AZ]; n2Snow].];&nW Thanks"}));
  const FaceFrame snow = player.FrameAt(1, At(12, 0));
  EXPECT_EQ(Dots(snow), PreviewOf({"Snow"}));
  // The note names the action and says it is played as Hold.
  EXPECT_EQ(snow.note, "File Z, page 1 of 2: Snow, shown as Hold");
  EXPECT_EQ(player.FrameAt(kHoldMs + 1, At(12, 0)).note, "File Z, page 2 of 2: Running Animal, shown as Hold");
}

TEST(SignPlayer, PagesHoldAsManyRowsAsTheHeightAndBreakAtPageAndLineCodes) {
  const Settings face = Face(16, 60);
  SignPlayer player(face);
  // Three rows of a 7-row font (8 dots each) on 16 rows: two, then one; "]-" ends a row, "]." a page.
  player.Load(Holding({"AZOne],Two]-Six].Ten"}));
  const FaceFrame page1 = player.FrameAt(1, At(12, 0));
  EXPECT_EQ(page1.note, "File Z, page 1 of 3: Hold");
  PreviewPlanes one, two;
  Settings row = face;
  // An 8-row face gives each row's preview on its own, to compare against half of the 16-row page.
  row.SignHeight = 8;
  (void)BuildPreview(*MakeMessage({"One"}), 0, 3, row, one);
  (void)BuildPreview(*MakeMessage({"Two"}), 0, 3, row, two);
  // Rows 0 to 7 of page 1 must be "One", and rows 8 to 15 must be "Two".
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(page1.planes.RedPlane[r], one.RedPlane[r]) << r;
    EXPECT_EQ(page1.planes.RedPlane[8 + r], two.RedPlane[r]) << r;
  }
  EXPECT_EQ(Dots(player.FrameAt(kHoldMs + 1, At(12, 0)), face), PreviewOf({"Six"}, face));
  EXPECT_EQ(Dots(player.FrameAt(2 * kHoldMs + 1, At(12, 0)), face), PreviewOf({"Ten"}, face));
}

TEST(SignPlayer, FieldsShowTheSignClockAndATemperature) {
  // The keeper ties the sign's clock to the PC time at which it was seen.
  SignClockKeeper keeper;
  SignClock clock;
  clock.date = "030525";
  clock.time = "2355";
  clock.weekday = 4;  // Wednesday
  const CalendarTime pcThen{2024, 1, 1, 9, 0, 1, 30};
  keeper.Observe(clock, pcThen);
  const CalendarTime pcLater{2024, 1, 1, 9, 10, 1, 30};
  // 23:55 on 5 March plus ten minutes of PC time gives 00:05 on 6 March.
  const CalendarTime now = keeper.Now(pcLater);
  EXPECT_EQ(now, (CalendarTime{2025, 3, 6, 0, 5, 4, 0}));
  EXPECT_EQ(FieldText(5010, now), "00:05");
  EXPECT_EQ(FieldText(5000, now), "03/06/25");
  EXPECT_EQ(FieldText(5001, now), "06.03.25");
  EXPECT_EQ(FieldText(5007, now), "March 06,2025");
  EXPECT_EQ(FieldText(5009, now), "Thursday");
  EXPECT_EQ(FieldText(5019, now), kFixedTemperature);
  EXPECT_EQ(FieldText(5011, now), "");
  keeper.Observe(SignClock{}, pcLater);
  EXPECT_EQ(keeper.Now(pcLater), pcLater) << "a sign never set follows the PC clock";

  SignPlayer player(Face());
  player.Load(Holding({"AZ]3"}));
  // The field in file Z shows the time kept from the sign's clock, not the PC's.
  EXPECT_EQ(Dots(player.FrameAt(1, now)), PreviewOf({"00:05"}));
}

TEST(SignTextDecoder, ReadsCommandsCharactersAndPictureLabelsBack) {
  // A picture 2 rows high with 1 group, whose red and green planes differ.
  SignPicture picture{2, 1, std::string("\xF0\x0F", 2), std::string("\x0F\xF0", 2)};
  // Only label '}' has a picture; 'q' has none.
  const DecodedText decoded = DecodeTextFile("a]]x],]<2]?P}]?Pq]?P}]0A]+9\x82", 0, {{'}', picture}});
  const VXM48_SIGN& model = *decoded.model;
  ASSERT_EQ(model.Count(), 11);
  EXPECT_EQ(model.Entry(0), MakeCharacterEntry('a'));
  EXPECT_EQ(model.Entry(1), MakeCharacterEntry(']')) << "a ']' that starts no command is a character";
  EXPECT_EQ(model.Entry(2), MakeCharacterEntry(']'));
  EXPECT_EQ(model.Entry(3), MakeCharacterEntry('x'));
  EXPECT_EQ(model.Entry(4), MakeLineBreakEntry());
  EXPECT_EQ(model.Entry(5), MakeCodeEntry(3001));
  EXPECT_EQ(model.Entry(6), MakeCodeEntry(6000)) << "the first label called takes the first slot";
  EXPECT_EQ(model.Entry(7), MakeCodeEntry(6000)) << "and keeps it";
  EXPECT_EQ(model.Entry(8), MakeCodeEntry(7010));
  EXPECT_EQ(model.Entry(9), MakeCodeEntry(5009));
  EXPECT_EQ(model.Entry(10), MakeCharacterEntry(0xE9)) << "sign character 0x82 was e acute";
  // The call to 'q' gives no entry and is reported as missing, which is why entries 6 and 7 are
  // both '}'.
  EXPECT_EQ(decoded.missingPictures, "q");
  EXPECT_TRUE(model.SlotInUse(0));
  // The decoded picture takes slot 0; from index 3 come the red byte 0xF0 and then the green byte
  // 0x0F.
  EXPECT_EQ(model.Picture(0)[1], 2);
  EXPECT_EQ(model.Picture(0)[2], 8);
  EXPECT_EQ(model.Picture(0)[3], 0xF0);
  EXPECT_EQ(model.Picture(0)[4], 0x0F);

  // A5 followed by ']' forms one pair, and the trailing B0 has no trail byte.
  const DecodedText chinese = DecodeTextFile("\xA5]\xB0", 5, {});
  ASSERT_EQ(chinese.model->Count(), 1) << "a lead byte cut off at the end shows nothing";
  EXPECT_EQ(chinese.model->Entry(0), MakeDoubleByteEntry(0xA5, ']'));
}

}  // namespace
