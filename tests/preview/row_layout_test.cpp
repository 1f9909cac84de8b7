// Row layout: the wrap and line-break rule, and incremental updates matching a full layout.
#include "preview/row_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "tests/support/engine_harness.h"

namespace {

// Builds an empty model and inserts every entry parsed from the notation at index 0, so each case
// can be written as text; an empty notation leaves the model empty.
std::unique_ptr<VXM48_SIGN> MessageOf(std::string_view notation) {
  auto model = std::make_unique<VXM48_SIGN>();
  const auto entries = Entries(notation);
  model->InsertEntries(0, entries);
  return model;
}

// Concatenates unit the given number of times; a count of zero or less yields an empty string.
std::string Repeat(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(RowLayout, RowsFollowTheWrapAndLineBreakRule) {
  struct Case {
    const char* name;
    std::string notation;
    bool chinese;
    std::vector<std::int32_t> starts;
  };
  // Starts lists the entry index that opens each row. Together the cases imply a row holds 80
  // characters, 20 codes, or 40 double-byte entries in Chinese. For example, 21 codes give {0,
  // 20}. "A\nB\n\nC" gives {0, 2, 4, 5} because the breaks at 1, 3 and 4 stay on their rows and
  // the next entry opens a new one. An empty message still has one row at 0. The two unknown
  // entries around 79 characters make 81 character widths, so the one at index 80 wraps.
  const Case cases[] = {
      {"empty message", "", false, {0}},
      {"20 codes fill a row exactly", Repeat("{3001}", 20), false, {0}},
      {"the 21st code starts the next row", Repeat("{3001}", 21), false, {0, 20}},
      {"80 characters fill a row", Repeat("a", 80), false, {0}},
      {"the 81st character wraps", Repeat("a", 81), false, {0, 80}},
      {"a trailing line break opens an empty row", "A\n", false, {0, 2}},
      {"line breaks end rows", "A\nB\n\nC", false, {0, 2, 4, 5}},
      {"a line break after a full row stays on it", Repeat("{3001}", 20) + "\nB", false, {0, 21}},
      {"double-byte is 16 dots in Chinese", Repeat("<B0A1>", 41), true, {0, 40}},
      {"double-byte is 8 dots otherwise", Repeat("<B0A1>", 41), false, {0}},
      {"unknown kinds take a character's room", "|7|" + Repeat("a", 79) + "|7|", false, {0, 80}},
  };
  for (const Case& c : cases) {
    auto model = MessageOf(c.notation);
    RowLayout layout;
    layout.Rebuild(*model, c.chinese);
    EXPECT_EQ(layout.Starts(), c.starts) << c.name;
  }
}

// Each of the kCapacity breaks ends a row, so there are kCapacity + 1 rows and the last is empty,
// starting one past the final entry; RowOf accepts that end position and maps it to the last row.
TEST(RowLayout, AMessageOfOnlyLineBreaksHasARowForEachAndOneMore) {
  auto model = std::make_unique<VXM48_SIGN>();
  const std::vector<MessageEntry> breaks(VXM48_SIGN::kCapacity, MakeLineBreakEntry());
  model->InsertEntries(0, breaks);
  RowLayout layout;
  layout.Rebuild(*model, false);
  ASSERT_EQ(layout.Rows(), VXM48_SIGN::kCapacity + 1);
  EXPECT_EQ(layout.Starts().back(), VXM48_SIGN::kCapacity);
  EXPECT_EQ(layout.RowOf(VXM48_SIGN::kCapacity), VXM48_SIGN::kCapacity);
}

// Random edits of every kind; after each one the kept rows must equal a fresh layout.
TEST(RowLayout, IncrementalUpdatesMatchAFullLayout) {
  // A fixed seed makes the edit sequence repeatable, so a failing step number can be reproduced.
  std::mt19937 random(20240611);
  const MessageEntry pool[] = {MakeCharacterEntry('a'), MakeCharacterEntry('b'),         MakeCodeEntry(3001),
                               MakeLineBreakEntry(),    MakeDoubleByteEntry(0xB0, 0xA1), MessageEntry{9, {}}};
  for (bool chinese : {false, true}) {
    auto model = std::make_unique<VXM48_SIGN>();
    RowLayout kept;
    kept.Rebuild(*model, chinese);
    for (int step = 0; step < 3000; ++step) {
      const int count = model->Count();
      // at may equal count, so insertions can also append at the end.
      const int at = std::uniform_int_distribution<int>(0, count)(random);
      const int action = std::uniform_int_distribution<int>(0, 9)(random);
      std::vector<MessageEntry> fresh(std::uniform_int_distribution<int>(1, 45)(random));
      for (MessageEntry& entry : fresh) {
        // Mostly narrow entries, so that rows wrap and re-wrap often.
        const int pick = std::uniform_int_distribution<int>(0, 40)(random);
        // pick takes 41 values: 0 to 29 alternate between the two characters by parity, 30 to 34
        // give the code, 35 to 37 a line break, 38 and 39 the double-byte entry, and 40 the last
        // pool entry.
        entry = pool[pick < 30 ? pick % 2 : pick < 35 ? 2 : pick < 38 ? 3 : pick < 40 ? 4 : 5];
      }
      // Half of the actions insert, and an empty model always inserts because deleting or
      // replacing needs an entry; Update gets the position, the count removed and the count
      // InsertEntries reports as stored.
      if (action < 5 || count == 0) {
        const int stored = model->InsertEntries(at, fresh);
        kept.Update(*model, chinese, at, 0, stored);
      } else if (action < 8) {
        // Removes fresh.size() / 4 + 1 entries, capped at those from from to the end; with count
        // 10 and at 10, from is 9 and only 1 entry goes.
        const int removed = std::min<int>(static_cast<int>(fresh.size()) / 4 + 1, count - std::min(at, count - 1));
        const int from = std::min(at, count - 1);
        ASSERT_TRUE(model->DeleteEntries(from, removed));
        kept.Update(*model, chinese, from, removed, 0);
      } else {
        const int from = std::min(at, count - 1);
        model->SetEntry(from, fresh[0]);
        kept.Update(*model, chinese, from, 1, 1);
      }
      // A fresh Rebuild of the edited model is the reference, and both the row starts and Unknown
      // must match it after every step.
      RowLayout full;
      full.Rebuild(*model, chinese);
      ASSERT_EQ(kept.Starts(), full.Starts()) << "step " << step;
      ASSERT_EQ(kept.Unknown(), full.Unknown()) << "step " << step;
    }
  }
}

}  // namespace
