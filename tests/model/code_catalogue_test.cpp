// Code numbers, their ranges, names and marker folders.
#include "model/code_catalogue.h"

#include <gtest/gtest.h>

namespace {

// Each name and position gives its code, and the code gives back the same name and position.
TEST(CodeCatalogue, ActionNamesAndPositionsMakeTheirCodes) {
  struct Case {
    const char* name;
    int position;
    int code;
  };
  const Case cases[] = {
      {"Flash", kFill, 1000},     {"Auto Mode", kBottom, 1099},
      {"Roll Up", kTop, 1014},    {"Starburst", kBottom, 1063},
      {"Spary", kMiddle, 1057},   {"Welcome", kFill, 4032},
      {"Welcome", kBottom, 4035}, {"Don't Drink and Drive", kTop, 4006},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeOfActionName(c.name, c.position), c.code) << c.name;
    const auto positioned = PositionedCodeOf(c.code);
    ASSERT_TRUE(positioned);
    EXPECT_EQ(positioned->item->actionName, c.name);
    EXPECT_EQ(positioned->position, c.position);
  }
}

TEST(CodeCatalogue, OnlyExactActionNamesMatch) {
  // Case, spelling, apostrophes and trailing spaces all count, and an empty name matches nothing.
  for (const char* name : {"Style", "flash", "Spray", "Roll up", "Welcome ", "", "Dont Drink and Drive"}) {
    EXPECT_EQ(CodeOfActionName(name, kMiddle), std::nullopt) << name;
  }
  // A position outside the known ones also gives no code.
  EXPECT_EQ(CodeOfActionName("Flash", 4), std::nullopt);
}

TEST(CodeCatalogue, RangesAndMarkerFolders) {
  struct Case {
    int code;
    const char* folder;  // nullptr: no folder
    bool inRange;
  };
  // Folder and range are separate: 3012 has a folder but no range, while 1100 and 2012, one past
  // the ends of their ranges, have neither.
  const Case cases[] = {
      {1000, "action", true}, {1099, "action", true}, {1100, nullptr, false}, {2011, "font", true},
      {2012, nullptr, false}, {3011, "color", true},  {3012, "color", false}, {4035, "animation", true},
      {5019, "option", true}, {5020, nullptr, false}, {6025, "gph", true},    {7015, "stringfile", true},
      {8000, nullptr, false}, {999, nullptr, false},
  };
  for (const Case& c : cases) {
    const auto folder = MarkerFolderOf(c.code);
    if (c.folder == nullptr) {
      EXPECT_FALSE(folder) << c.code;
    } else {
      EXPECT_EQ(folder, c.folder) << c.code;
    }
    EXPECT_EQ(RangeOfCode(c.code) != nullptr, c.inRange) << c.code;
  }
}

TEST(CodeCatalogue, DateChoicesAndStringFiles) {
  // kDateChoiceCodes maps a choice's index to its code, and kOptions is indexed by code minus
  // 5000.
  EXPECT_EQ(kDateChoiceCodes[3], 5006);
  EXPECT_EQ(kOptions[5006 - 5000].name, "dd-mm-yy");
  EXPECT_EQ(kDateChoiceCodes[9], 5009);
  EXPECT_EQ(kOptions[5009 - 5000].name, "Day of Week");
  EXPECT_EQ(kDateChoiceCodes[5], 5001);
  // 7000 gives '0' and 7010 gives 'A'.
  EXPECT_EQ(StringFileLabel(7010), 'A');
  EXPECT_EQ(StringFileLabel(7000), '0');
}

TEST(CodeCatalogue, Descriptions) {
  EXPECT_EQ(DescribeCode(1014), "action Roll Up at TOP");
  EXPECT_EQ(DescribeCode(4035), "animation Welcome at BOTTOM");
  EXPECT_EQ(DescribeCode(2007), "font Serif 16");
  EXPECT_EQ(DescribeCode(3002), "colour Amber");
  EXPECT_EQ(DescribeCode(5001), "date dd.mm.yy");
  EXPECT_EQ(DescribeCode(5018), "no hold");
  EXPECT_EQ(DescribeCode(6002), "picture c");
  EXPECT_EQ(DescribeCode(7012), "string file C");
  // A code with no description gives "unknown code" rather than failing.
  EXPECT_EQ(DescribeCode(5020), "unknown code");
}

}  // namespace
