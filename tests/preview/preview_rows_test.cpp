// The rows a preview is taken from, as the editor view lays them out: line breaks and wrapping at 640 dots.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/settings.h"
#include "preview/row_layout.h"
#include "tests/support/preview_test_support.h"

namespace {

// Entries first..end-1 form one row.
using MessageRow = std::pair<std::int32_t, std::int32_t>;

// The layout is rebuilt for one language class only. Rows are read back as each start paired with
// RowEnd, and the message length bounds the last row's end.
std::vector<MessageRow> RowsOf(const VXM48_SIGN& model, int language) {
  RowLayout layout;
  layout.Rebuild(model, IsChineseLanguage(language));
  std::vector<MessageRow> rows;
  for (std::int32_t row = 0; row < layout.Rows(); ++row) {
    rows.emplace_back(layout.Starts()[static_cast<std::size_t>(row)], layout.RowEnd(row, model.Count()));
  }
  return rows;
}

// Rows are entry ranges [first, end). An 8-dot character and a 32-dot code (20 fill 640) set the
// wraps, so an 81st character moves to row 2, and 77 characters plus a code, 648 dots, wrap before
// the code.
TEST(PreviewRows, LineBreaksAndWrapsStartRows) {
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
  // A line break stays in the row it ends, even right after a full row, so the trailing "a" starts
  // row 2 at entry 81.
  for (Case& c : cases) EXPECT_EQ(RowsOf(*c.model, c.language), c.rows) << c.name;
}

TEST(PreviewRows, DoubleByteEntriesAreWiderInChineseLanguages) {
  // Outside Chinese, 41 pairs make 328 dots in one row. In language 4 each pair takes 16 dots, so
  // entry 40 opens a second row.
  auto model = MakeMessage({});
  for (int i = 0; i < 41; ++i) model->AppendEntry(MakeDoubleByteEntry(0xB0, 0xA1));
  EXPECT_EQ(RowsOf(*model, 0).size(), 1u);                                     // 8 dots each outside Chinese
  EXPECT_EQ(RowsOf(*model, 4), (std::vector<MessageRow>{{0, 40}, {40, 41}}));  // 16 dots each: 40 fit
}

}  // namespace
