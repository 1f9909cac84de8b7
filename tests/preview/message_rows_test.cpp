// Rows of a message as the editor view lays them out: line breaks and wrapping at 640 dots.
#include "writer/engine/preview/message_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/preview/preview_test_support.h"

namespace {

// Each row is the entry range [first, end). Characters take 8 dots and codes 32, so 80 characters
// or 20 codes fill 640 dots. 77 characters (616 dots) plus a code (648) must therefore wrap before
// the code.
TEST(MessageRows, LineBreaksAndWrapsStartRows) {
  const std::string eighty(80, 'x');
  const std::string eightyOne(81, 'x');
  struct Case {
    const char* name;
    std::unique_ptr<VXM48_SIGN> model;
    int language;
    std::vector<MessageRow> rows;
  };
  Case cases[] = {
      {"empty message has one empty row", MakeMessage({}), 0, {{0, 0}}},
      {"line break ends its row", MakeMessage({"ab", MakeLineBreakEntry(), "c"}), 0, {{0, 3}, {3, 4}}},
      {"a final line break leaves an empty row", MakeMessage({"ab", MakeLineBreakEntry()}), 0, {{0, 3}, {3, 3}}},
      {"80 characters fill one row", MakeMessage({std::string_view(eighty)}), 0, {{0, 80}}},
      {"the 81st character wraps", MakeMessage({std::string_view(eightyOne)}), 0, {{0, 80}, {80, 81}}},
      {"20 codes fill one row",
       MakeMessage({3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000,
                    3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, 3000, "a"}),
       0,
       {{0, 20}, {20, 21}}},
      {"a code that would pass 640 wraps",
       MakeMessage({std::string_view(std::string(77, 'x')), 3000}),
       0,
       {{0, 77}, {77, 78}}},
      {"line break right after a full row",
       MakeMessage({std::string_view(eighty), MakeLineBreakEntry(), "a"}),
       0,
       {{0, 81}, {81, 82}}},
  };
  // A line break belongs to the row it ends, so "ab" plus a break is 0..3. A break right after 80
  // characters joins that full row instead of opening an empty one.
  for (Case& c : cases) {
    EXPECT_EQ(MessageRowCount(*c.model, c.language), static_cast<std::int32_t>(c.rows.size())) << c.name;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(LayOutMessageRow(*c.model, c.language, static_cast<std::int32_t>(i)), c.rows[i]) << c.name << " " << i;
    }
    // Row numbers past the last row or below zero return an empty result.
    EXPECT_FALSE(LayOutMessageRow(*c.model, c.language, static_cast<std::int32_t>(c.rows.size()))) << c.name;
    EXPECT_FALSE(LayOutMessageRow(*c.model, c.language, -1)) << c.name;
  }
}

TEST(MessageRows, DoubleByteEntriesAreWiderInChineseLanguages) {
  auto model = MakeMessage({});
  // Outside Chinese, 41 pairs take 328 dots at 8 each and fit one row. In language 4 they take 16
  // each, only 40 fit in 640, and pair 40 sits alone on row 1.
  for (int i = 0; i < 41; ++i) model->AppendEntry(MakeDoubleByteEntry(0xB0, 0xA1));
  EXPECT_EQ(MessageRowCount(*model, 0), 1);  // 8 dots each outside Chinese
  EXPECT_EQ(MessageRowCount(*model, 4), 2);  // 16 dots each: 40 fit
  EXPECT_EQ(LayOutMessageRow(*model, 4, 1), (MessageRow{40, 41}));
}

}  // namespace
