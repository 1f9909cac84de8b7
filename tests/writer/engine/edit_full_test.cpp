// The editor engine at the model's limit: a full message and the last rows of 65,536 entries.
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace {

constexpr std::int32_t kFull = VXM48_SIGN::kCapacity;

TEST(EditFull, AFullMessageRefusesEveryInsertion) {
  EngineHarness harness;
  harness.Load(std::vector<MessageEntry>(kFull, MakeCharacterEntry('x')));
  EditSign& engine = *harness.engine;
  engine.PlaceCursor(0, 100);
  harness.clipboard.Assign(Entries("ab"));

  // This covers every way of inserting: a typed letter, Enter, Space, a code, an entry paste and a
  // text paste. None of them may change the count, the cursor or the Modified flag.
  harness.Type("A[Enter][Space]");
  engine.InsertCode("3001");
  engine.PasteEntries();
  engine.PasteText("hello\r\n");
  EXPECT_EQ(engine.EntryCount(), kFull);
  EXPECT_EQ(engine.CursorPosition(), 100);
  EXPECT_FALSE(engine.Modified());

  // [Ins] switches to overwrite. Replacing entry 100 keeps the count and moves the cursor one
  // place.
  harness.Type("[Ins]A");  // overwriting still works
  EXPECT_EQ(engine.EntryCount(), kFull);
  EXPECT_EQ(engine.Model().Entry(100), MakeCharacterEntry('A'));
  EXPECT_EQ(engine.CursorPosition(), 101);

  // [Ins] returns to insert mode. [BS] then deletes the 'A' at entry 100, so 'B' is inserted at
  // 100 and the count is back at kFull.
  harness.Type("[Ins][BS]B");  // room again after a deletion
  EXPECT_EQ(engine.EntryCount(), kFull);
  EXPECT_EQ(engine.Model().Entry(100), MakeCharacterEntry('B'));
}

TEST(EditFull, PagingAndJumpsReachTheLastRowOf65536Entries) {
  EngineHarness harness;
  std::vector<MessageEntry> entries(kFull, MakeCharacterEntry('a'));
  // Every eighth entry (7, 15, ...) becomes a line break, so each row is seven 'a' and a break.
  // The last entry, 65,535, is a break, which leaves an empty row after it.
  for (std::int32_t i = 7; i < kFull; i += 8) entries[i] = MakeLineBreakEntry();
  harness.Load(entries);  // 8,192 rows of "aaaaaaa", then the empty row after the last break
  EditSign& engine = *harness.engine;
  const std::int32_t rows = static_cast<std::int32_t>(engine.RowStarts().size());
  ASSERT_EQ(rows, 8193);

  std::int32_t previousTop = -1;
  // Page Down repeats until a press leaves TopIndex unchanged. The view settles with row 8190 at
  // the top.
  while (engine.TopIndex() != previousTop) {
    previousTop = engine.TopIndex();
    harness.Type("[PgDn]");
  }
  EXPECT_EQ(engine.TopIndex(), engine.RowStarts()[8190]);
  // Two Down presses from the top row reach the empty last row at position kFull, the third row of
  // the view (y = 4 + 2 × 32).
  harness.Type("[Down][Down]");
  EXPECT_EQ(engine.CursorPosition(), kFull);
  EXPECT_EQ(engine.CursorLine(), 8192);
  EXPECT_EQ(engine.CaretY(), 4 + 2 * 32);

  engine.CursorToTop();
  engine.GotoRow(rows - 1);
  EXPECT_EQ(engine.TopIndex(), kFull);
  EXPECT_EQ(engine.CursorLine(), rows - 1);

  engine.CursorToTop();
  engine.CursorToBottom();
  EXPECT_EQ(engine.CursorPosition(), kFull);
  // TotalLines is one less than the 8,193 RowStarts. Up from kFull lands kFull - 8, the start of
  // the previous row.
  EXPECT_EQ(engine.TotalLines(), 8192);
  harness.Type("[Up]");
  EXPECT_EQ(engine.CursorPosition(), kFull - 8);
}

TEST(EditFull, SwitchingToChineseLaysTheRowsOutAgain) {
  EngineHarness harness;
  std::string wide;
  for (int i = 0; i < 41; ++i) wide += "<B0A1>";
  harness.Load(wide);
  EXPECT_EQ(harness.engine->RowStarts().size(), 1u);
  harness.settings.Language = 4;
  harness.engine->RefreshCaret();
  EXPECT_EQ(harness.engine->RowStarts(), (std::vector<std::int32_t>{0, 40}));
}

}  // namespace
