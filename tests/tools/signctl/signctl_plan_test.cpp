// signctl plan: a site's week as spans, a group's signs at a moment as lines, JSON and the fleet picture.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "model/message_file.h"
#include "model/settings.h"
#include "scheduler/store/message_folder.h"
#include "scheduler/store/site_store.h"
#include "tests/support/signctl_outcome.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_messages.h"
#include "ui/fleet_tiles.h"

namespace {

// Day masks with bit 0 for Sunday up to bit 6 for Saturday, as the expected weeks show: 0x3E sets
// bits 1 to 5 (Monday to Friday), 0x41 sets bits 0 and 6 (Sunday and Saturday), and 127 sets all
// seven.
constexpr int kMondayToFriday = 0x3E;
constexpr int kWeekend = 0x41;

class SignctlPlanTest : public ::testing::Test {
 protected:
  // Ridge: promo.msg every day 06:00-22:00, news.msg Monday to Friday 08:00-17:30, dimmed from 18:00 to 06:00 at
  // level 3. Harbour: harbour.msg at the weekend all day. Quay: no messages. Group "North": Ridge, Harbour, Quay.
  void SaveFleet() {
    // The start and stop values count ten-minute steps. For example, 36 is 06:00, 105 is 17:30 and
    // 132 is 22:00. The pair 144 and 143 is the whole day, which is how Harbour plays from 00:00
    // to 24:00.
    SiteStore store;
    store.ValidateStore();
    for (const char* site : {"Ridge", "Harbour", "Quay"}) ASSERT_TRUE(store.AddSite(site, 0).Ok());
    // The fields are name, address, dim level 3, dim on at 108 (18:00), dim off at 36 (06:00) and
    // port 0. Because on comes after off, the dimming runs past midnight.
    ASSERT_TRUE(store.SetSite(0, {"Ridge", "Z00", 3, 108, 36, 0}).Ok());
    AddMessage(store, 0, "promo.msg", 127, 36, 132);
    AddMessage(store, 0, "news.msg", kMondayToFriday, 48, 105);
    AddMessage(store, 1, "harbour.msg", kWeekend, 144, 143);
    ASSERT_TRUE(store.AddGroup("North").Ok());
    // Group 1 is used because index 0 is the built-in "[All Sites]" group, as the sites test's
    // JSON shows.
    ASSERT_TRUE(store.SetGroup(1, "North", std::vector<int>{0, 1, 2}).Ok());
    ASSERT_TRUE(store.SaveStore(home_.Path()).Ok());
    // The saved sign size of 7 x 60 is what the fleet picture draws at, and it matches
    // LayoutFleetTile(7, 60) in the tile test.
    Settings face;
    face.SignHeight = 7;
    face.SignWidth = 60;
    ASSERT_TRUE(SaveSettings(face, home_.Path()));
  }
  // This helper adds a message record and gives the schedule to the last record, so it relies on
  // AddMessage appending. It also writes an empty message file, so that plan finds a file for each
  // name. The missing-file test removes one of these files.
  void AddMessage(SiteStore& store, int site, const std::string& name, int days, int start, int stop) {
    ASSERT_TRUE(store.AddMessage(site, name).Ok());
    ASSERT_TRUE(store.SetSchedule(site, store.MessageCount(site) - 1, days, start, stop).Ok());
    std::filesystem::create_directories(MessageFolder(home_.Path()));
    ASSERT_TRUE(SaveMessageFile(*MessageWithPictures(name, {}), MessageFolder(home_.Path()) / name));
  }
  // Every run gets "plan --home" with the temporary folder in front of the extra arguments, so the
  // command reads only the store saved here.
  Outcome Plan(std::vector<std::string> more) {
    std::vector<std::string> args{"plan", "--home", home_.Path().string()};
    args.insert(args.end(), more.begin(), more.end());
    return Signctl(args);
  }

  TempFolder home_;
};

// Ridge's week runs Sunday to Saturday. Sunday and Saturday use the weekend block, because
// news.msg's mask leaves them out. Every other day uses the weekday block, where news.msg's
// 08:00–17:30 cuts promo.msg's day into three spans. On both blocks the dimming from 18:00 splits
// promo.msg's 06:00–22:00 into an undimmed and a dimmed span.
TEST_F(SignctlPlanTest, TheWeekOfASiteAsSpansWithWhatPlays) {
  SaveFleet();
  const Outcome run = Plan({"--site", "Ridge"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string weekend =
      "00:00–06:00  blank\n"
      "@ 06:00–18:00  promo.msg\n"
      "@ 18:00–22:00  promo.msg  dim 3\n"
      "@ 22:00–24:00  blank\n";
  const std::string weekday =
      "00:00–06:00  blank\n"
      "@ 06:00–08:00  promo.msg\n"
      "@ 08:00–17:30  promo.msg, news.msg\n"
      "@ 17:30–18:00  promo.msg\n"
      "@ 18:00–22:00  promo.msg  dim 3\n"
      "@ 22:00–24:00  blank\n";
  std::string expected;
  for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}) {
    // The first line of each day carries the day name in front. The '@' marks on the other lines
    // become the day name too. For example, Sunday yields "Sun 00:00–06:00  blank" and then "Sun
    // 06:00–18:00  promo.msg".
    std::string lines = std::string(day) + " " + (day[0] == 'S' ? weekend : weekday);
    // The search starts again from the front each time, which works because each replacement
    // removes the '@' it found.
    for (std::size_t at = lines.find('@'); at != std::string::npos; at = lines.find('@')) lines.replace(at, 1, day);
    expected += lines;
  }
  EXPECT_EQ(run.out, expected);
}

// Harbour plays only at the weekend, so Monday to Friday are five whole blank days. The JSON still
// lists each of them as its own span, but blank_spans joins them into one stretch from Mon 00:00
// to Fri 24:00.
TEST_F(SignctlPlanTest, JsonOfAWeekHoldsEverySpanAndTheBlankStretchesAcrossMidnight) {
  SaveFleet();
  const Outcome run = Plan({"--site", "Harbour", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string spans;
  for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri"}) {
    spans += std::string(", {\"day\": \"") + day + "\", \"start\": \"00:00\", \"end_day\": \"" + day +
             "\", \"stop\": \"24:00\", \"blank\": true, \"messages\": [], \"dim\": null}";
  }
  EXPECT_EQ(run.out,
            "{\"site\": \"Harbour\", \"spans\": [{\"day\": \"Sun\", \"start\": \"00:00\", \"end_day\": \"Sun\", "
            "\"stop\": \"24:00\", \"blank\": false, \"messages\": [\"harbour.msg\"], \"dim\": null}" +
                spans +
                ", {\"day\": \"Sat\", \"start\": \"00:00\", \"end_day\": \"Sat\", \"stop\": \"24:00\", \"blank\": "
                "false, \"messages\": [\"harbour.msg\"], \"dim\": null}], \"blank_spans\": [{\"day\": \"Mon\", "
                "\"start\": \"00:00\", \"end_day\": \"Fri\", \"stop\": \"24:00\"}]}\n");
}

TEST_F(SignctlPlanTest, TheGroupAtAMomentOneLinePerSite) {
  SaveFleet();
  struct Case {
    const char* at;
    const char* lines;
  };
  // 2025-03-05 is a Wednesday and 2025-03-08 a Saturday. At Wednesday 09:00 both of Ridge's
  // messages play. At 19:10 only promo.msg plays, dimmed. At 23:59 promo.msg has stopped at 22:00.
  // At Saturday 05:00 Ridge has not yet started, while Harbour plays all day. Quay has no
  // messages, so it is always blank.
  const Case cases[] = {
      {"2025-03-05 09:00", "Ridge  promo.msg, news.msg\nHarbour  blank\nQuay  blank\n"},
      {"2025-03-05 19:10", "Ridge  promo.msg  dim 3\nHarbour  blank\nQuay  blank\n"},
      {"2025-03-05 23:59", "Ridge  blank\nHarbour  blank\nQuay  blank\n"},
      {"2025-03-08 05:00", "Ridge  blank\nHarbour  harbour.msg\nQuay  blank\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Plan({"--group", "North", "--at", c.at});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.lines) << c.at;
  }
}

TEST_F(SignctlPlanTest, JsonOfAMomentNamesTheRuleOfEachMessageAndOfTheDimming) {
  SaveFleet();
  const Outcome run = Plan({"--group", "North", "--at", "2025-03-05 19:10", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // dim_rule says "past midnight" because Ridge's dimming starts at 18:00 and ends at 06:00 the
  // next day. A site whose dimming never starts shows "never" and a null dim.
  EXPECT_EQ(run.out,
            "{\"group\": \"North\", \"at\": \"2025-03-05 19:10\", \"day\": \"Wed\", \"sites\": [{\"name\": \"Ridge\", "
            "\"blank\": false, \"messages\": [{\"file\": \"promo.msg\", \"rule\": \"06:00–22:00\"}], \"dim\": 3, "
            "\"dim_rule\": \"18:00–06:00, past midnight\"}, {\"name\": \"Harbour\", \"blank\": true, \"messages\": [], "
            "\"dim\": null, \"dim_rule\": \"never\"}, {\"name\": \"Quay\", \"blank\": true, \"messages\": [], \"dim\": "
            "null, \"dim_rule\": \"never\"}]}\n");
}

// The strongest red of the tile's panel, and whether its corner is the blank box's red.
struct PanelLook {
  int brightestRed = 0;
  bool blankRed = false;
};
PanelLook LookAt(const QImage& picture, const FleetTileLayout& layout, int tile) {
  // Tiles fill the picture row by row, so the column count is the picture width over the tile
  // width. For example, with three tiles in one row, tile 2 has its origin at x = 2 tile widths
  // and y = 0.
  const int columns = picture.width() / layout.tile.width();
  const QPoint origin(tile % columns * layout.tile.width(), tile / columns * layout.tile.height());
  const QRect panel = layout.panel.translated(origin);
  PanelLook look;
  for (int y = panel.top(); y <= panel.bottom(); ++y) {
    for (int x = panel.left(); x <= panel.right(); ++x) {
      const QColor colour = picture.pixelColor(x, y);
      // Only pixels with green below 40 count, so the scan measures red dots and skips any colour
      // with 40 or more green.
      if (colour.green() < 40) look.brightestRed = std::max(look.brightestRed, colour.red());
    }
  }
  // The test is an exact match with (200, 0, 0) at two pixels in from the panel's top left corner.
  // Any other colour there means the tile is not the blank box.
  look.blankRed = picture.pixelColor(panel.topLeft() + QPoint(2, 2)) == QColor(200, 0, 0);
  return look;
}

TEST_F(SignctlPlanTest, TheFleetPictureHasATilePerSiteWithItsDotsDimmedOrARedBlank) {
  SaveFleet();
  const FleetTileLayout layout = LayoutFleetTile(7, 60);
  struct Case {
    const char* at;
    std::vector<int> brightestRed;  // of Ridge, Harbour and Quay; 0 for a blank tile
  };
  // On Wednesday at 09:00 only Ridge plays. At 19:10 Ridge is dimmed to about half. On Saturday at
  // 09:00 Ridge and Harbour both play, and Quay stays blank.
  const Case cases[] = {
      {"2025-03-05 09:00", {255, 0, 0}},
      {"2025-03-05 19:10", {128, 0, 0}},  // level 3 is half the brightness
      {"2025-03-08 09:00", {255, 255, 0}},
  };
  for (const Case& c : cases) {
    const std::filesystem::path png = home_ / "fleet.png";
    const Outcome run = Plan({"--group", "North", "--at", c.at, "--png", png.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    // The width must be a whole number of tiles, or the column count in LookAt would place tiles
    // wrongly.
    EXPECT_EQ(picture.width() % layout.tile.width(), 0);
    EXPECT_GE(picture.height(), layout.tile.height());
    for (int tile = 0; tile < 3; ++tile) {
      const PanelLook look = LookAt(picture, layout, tile);
      const int expected = c.brightestRed[static_cast<std::size_t>(tile)];
      EXPECT_EQ(look.blankRed, expected == 0) << c.at << " tile " << tile;
      if (expected != 0) {
        // A tolerance of 2 allows for the rounding of the dimmed brightness, for example 128
        // against 127.
        EXPECT_NEAR(look.brightestRed, expected, 2) << c.at << " tile " << tile;
      }
    }
  }
}

TEST_F(SignctlPlanTest, ATileWithoutItsMessageFileIsDrawnAndNamedAsAFailure) {
  SaveFleet();
  // Without promo.msg, Ridge's tile has nothing to draw at 09:00. The run still writes the picture
  // and prints the moment, but exits with status 1 and names the tile and the missing file.
  std::filesystem::remove(MessageFolder(home_.Path()) / "promo.msg");
  const std::filesystem::path png = home_ / "fleet.png";
  const Outcome run = Plan({"--group", "North", "--at", "2025-03-05 09:00", "--png", png.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("signctl plan: the tile of \"Ridge\" shows no dots: promo.msg"), std::string::npos) << run.err;
  EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull()) << "the picture is written all the same";
  EXPECT_EQ(run.out, "Ridge  promo.msg, news.msg\nHarbour  blank\nQuay  blank\n");
}

TEST_F(SignctlPlanTest, RefusesWhatItCannotShow) {
  SaveFleet();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* err;
  };
  // Status 2 is for arguments that cannot be used, and status 1 for a site or group name that the
  // store lacks. Messages without a trailing newline are matched as a prefix only, because more
  // text may follow them.
  const Case cases[] = {
      {{}, 2, "signctl plan: expected one of --site NAME or --group NAME\n"},
      {{"--site", "Ridge", "--group", "North"}, 2, "signctl plan: expected one of --site NAME or --group NAME\n"},
      {{"--site", "Ridge", "--png", "x.png"}, 2, "signctl plan: --at and --png go with --group\n"},
      {{"--group", "North", "--at", "tomorrow"}, 2, "signctl plan: --at takes a date and time"},
      {{"--site", "Nowhere"}, 1, "signctl plan: no site named \"Nowhere\""},
      {{"--group", "South"}, 1, "signctl plan: no group named \"South\""},
  };
  for (const Case& c : cases) {
    const Outcome run = Plan(c.args);
    EXPECT_EQ(run.status, c.status) << c.err;
    // rfind from position 0 returns 0 only when err starts with the expected text.
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(SignctlPlanTest, ASiteWithMoreMessagesThanFileLabelsIsNamed) {
  SiteStore store;
  store.ValidateStore();
  ASSERT_TRUE(store.AddSite("Crowded", 0).Ok());
  // 84 messages are one more than the 83 file labels. The run still succeeds with status 0, and
  // only a warning goes to standard error.
  for (int record = 0; record < 84; ++record) ASSERT_TRUE(store.AddMessage(0, std::to_string(record) + ".msg").Ok());
  ASSERT_TRUE(store.SaveStore(home_.Path()).Ok());
  const Outcome run = Plan({"--site", "Crowded"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "signctl plan: site \"Crowded\" has 84 messages, more than the 83 file labels of a transmission: its "
            "tables are never sent, and its sign keeps the ones it had\n");
}

}  // namespace
