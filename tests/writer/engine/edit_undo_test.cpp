// Undo and redo in the editor engine: steps as users group them, the saved state, pictures and the bounds.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/engine_harness.h"
#include "writer/engine/picture_placing.h"

namespace {

// The edit is a callable so each case can drive keys, the clipboard or engine calls directly.
struct UndoCase {
  const char* name;
  std::string initial;
  std::int32_t cursor;
  std::function<void(EngineHarness&)> edit;
  std::string after;        // the entries after the edit
  int steps;                // undo steps the edit made
  std::int32_t cursorBack;  // the cursor after undoing them all
};

// Each case undoes exactly its step count, after which nothing is left to undo and the text and
// cursor are as before. It then redoes the same count, after which nothing is left to redo.
// "ab[Left]c" makes two steps because the cursor move ends the run, and "x[Enter]y" makes three
// because Enter stands alone.
TEST(EditUndo, EachEditIsTakenBackAndDoneAgainInUserSizedSteps) {
  const UndoCase cases[] = {
      {"a typed run is one step", "", 0, [](EngineHarness& h) { h.Type("abc[Space]d"); }, "abc d", 1, 0},
      {"the key-downs of typed letters keep the run", "", 0,
       [](EngineHarness& h) {
         for (const char c : std::string("ab")) {
           // A key-down carrying the upper-case letter comes before each character message, the
           // way a keyboard sends them.
           h.engine->HandleKeyMessage({KeyMessageKind::KeyDown, static_cast<std::uint32_t>(c - 'a' + 'A')});
           h.engine->HandleKeyMessage({KeyMessageKind::Character, static_cast<std::uint8_t>(c)});
         }
       },
       "ab", 1, 0},
      {"a cursor move ends the run", "", 0, [](EngineHarness& h) { h.Type("ab[Left]c"); }, "acb", 2, 0},
      {"a run of Backspaces is one step", "abcd", 4, [](EngineHarness& h) { h.Type("[BS][BS][BS]"); }, "a", 1, 4},
      {"Delete runs too", "abcd", 0, [](EngineHarness& h) { h.Type("[Del][Del]"); }, "cd", 1, 0},
      {"overwriting", "abcd", 1, [](EngineHarness& h) { h.Type("[Ins]xy"); }, "axyd", 1, 1},
      {"Enter is a step of its own", "ab", 1, [](EngineHarness& h) { h.Type("x[Enter]y"); }, "ax\nyb", 3, 1},
      {"a code", "ab", 1, [](EngineHarness& h) { h.engine->InsertCode("3001"); }, "a{3001}b", 1, 1},
      {"pasting entries", "ab", 2,
       [](EngineHarness& h) {
         h.clipboard.Assign(Entries("{3002}x\n"));
         h.engine->PasteEntries();
       },
       "ab{3002}x\n", 1, 2},
      {"pasting text", "ab", 0, [](EngineHarness& h) { h.engine->PasteText("x\r\ny"); }, "x\nyab", 1, 0},
      {"cutting", "abcdef", 0,
       [](EngineHarness& h) {
         // Select(1, 3) takes b, c and d inclusive, which leaves "aef".
         h.engine->Select(1, 3);
         h.engine->CutEntries();
       },
       "aef", 1, 0},
      {"deleting a selection with Delete", "abcdef", 5,
       [](EngineHarness& h) {
         h.engine->SelectAll();
         h.Type("[Del]");
       },
       "", 1, 0},
      {"Chinese typing pairs bytes into one step", "", 0, [](EngineHarness& h) { h.Type("\xB0\xA1\xB0\xA2"); },
       "<B0A1><B0A2>", 1, 0},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the Chinese case runs with language 4, where the two bytes are paired into one entry.
    EngineHarness harness(std::string_view(c.name).starts_with("Chinese") ? 4 : 0);
    harness.Load(c.initial);
    EditSign& engine = *harness.engine;
    engine.PlaceCursor(0, c.cursor);
    c.edit(harness);
    ASSERT_EQ(harness.Text(), c.after);
    EXPECT_EQ(engine.History().Steps(), static_cast<std::size_t>(c.steps));
    // CanUndo being false right after this loop confirms the step count.
    for (int i = 0; i < c.steps; ++i) engine.Undo();
    EXPECT_EQ(harness.Text(), c.initial);
    EXPECT_EQ(engine.CursorPosition(), c.cursorBack);
    EXPECT_FALSE(engine.CanUndo());
    for (int i = 0; i < c.steps; ++i) engine.Redo();
    EXPECT_EQ(harness.Text(), c.after);
    EXPECT_FALSE(engine.CanRedo());
  }
}

TEST(EditUndo, UndoingBackToTheSavedMessageClearsModified) {
  EngineHarness harness;
  harness.Load("");
  EditSign& engine = *harness.engine;
  harness.Type("ab");
  ASSERT_TRUE(engine.SaveFile(harness.folder / "saved.msg"));
  harness.Type("c");
  EXPECT_TRUE(engine.Modified());
  engine.Undo();
  // Undoing back to the saved text clears Modified; undoing past it sets Modified again, and
  // redoing to the saved text clears it once more.
  EXPECT_FALSE(engine.Modified());
  EXPECT_EQ(harness.Text(), "ab");
  engine.Undo();
  EXPECT_TRUE(engine.Modified());
  engine.Redo();
  EXPECT_FALSE(engine.Modified());
  // A new edit after undoing past the save drops that saved state for good.
  engine.Undo();
  harness.Type("x");
  engine.Undo();
  EXPECT_EQ(harness.Text(), "");
  EXPECT_TRUE(engine.Modified());  // the file on disk holds "ab"
  engine.Redo();
  EXPECT_EQ(harness.Text(), "x");  // the new edit, not the dropped "ab"
}

TEST(EditUndo, LoadingAFileStartsAnEmptyHistoryButARefusedFileKeepsIt) {
  EngineHarness harness;
  harness.Load("abc");
  harness.Type("x");
  // A refused file leaves the history and the modified flag untouched.
  EXPECT_FALSE(harness.engine->LoadFile(std::string(PANEL_TEST_DATA) + "/bad_magic.msg"));
  EXPECT_TRUE(harness.engine->CanUndo());
  EXPECT_TRUE(harness.engine->Modified());
  harness.Load("def");
  EXPECT_FALSE(harness.engine->CanUndo());
  EXPECT_FALSE(harness.engine->Modified());
  // With an empty history, Undo leaves the text as it is.
  harness.engine->Undo();
  EXPECT_EQ(harness.Text(), "def");
}

TEST(EditUndo, PictureRecordsComeBackAndFreedSlotsAreReused) {
  EngineHarness harness;
  harness.Load("ab");
  EditSign& engine = *harness.engine;
  PictureRecord first{};
  first.fill(0x11);
  PictureRecord second{};
  second.fill(0x22);
  const PictureRecord empty{};

  // Slot 0 is the first free slot, and its code {6000} goes in at the cursor, entry 0.
  ASSERT_EQ(PlacePicture(engine, first), 0);
  EXPECT_EQ(harness.Text(), "{6000}ab");
  EXPECT_EQ(engine.History().Steps(), 1u);  // the record and its code are one step
  engine.Undo();
  EXPECT_EQ(harness.Text(), "ab");
  EXPECT_EQ(engine.Model().Picture(0), empty);
  EXPECT_FALSE(engine.Model().SlotInUse(0));
  engine.Redo();
  EXPECT_EQ(engine.Model().Picture(0), first);
  EXPECT_TRUE(engine.Model().SlotInUse(0));

  // Deleting the code frees the slot; the next picture takes it over.
  harness.Type("[BS]");
  ASSERT_FALSE(engine.Model().SlotInUse(0));
  ASSERT_EQ(PlacePicture(engine, second), 0);
  engine.Undo();  // the second picture goes, the first record comes back into the slot
  EXPECT_EQ(engine.Model().Picture(0), first);
  engine.Undo();  // and so does the first picture's code
  EXPECT_EQ(harness.Text(), "{6000}ab");
  EXPECT_TRUE(engine.Model().SlotInUse(0));
  EXPECT_EQ(engine.Model().Picture(0), first);
}

TEST(EditUndo, TheHistoryKeepsAThousandSteps) {
  EngineHarness harness;
  harness.Load("");
  EditSign& engine = *harness.engine;
  // These are 1200 one-step inserts against a cap of kMaxSteps. Undoing everything takes back only
  // the last 1000 and leaves 200 codes.
  for (int i = 0; i < 1200; ++i) engine.InsertCode("3001");
  EXPECT_EQ(engine.History().Steps(), UndoHistory::kMaxSteps);
  while (engine.CanUndo()) engine.Undo();
  EXPECT_EQ(engine.EntryCount(), 200);
}

TEST(EditUndo, TheHistoryKeepsSixteenMegabytes) {
  EngineHarness harness;
  harness.Load("");
  EditSign& engine = *harness.engine;
  harness.clipboard.Assign(std::vector<MessageEntry>(60000, MakeCharacterEntry('x')));  // 300,000 bytes a step
  // Thirty pastes and deletes make 60 steps of 300,000 bytes, 18,000,000 in all. That is past the
  // byte cap, so the oldest steps are dropped.
  for (int i = 0; i < 30; ++i) {
    engine.PasteEntries();
    engine.SelectAll();
    engine.DeleteSelection();
  }
  EXPECT_LE(engine.History().Bytes(), UndoHistory::kMaxBytes);
  EXPECT_LT(engine.History().Steps(), 60u);
  // Dropping stops close to the cap, within two steps and 4096 bytes, rather than emptying the
  // history.
  EXPECT_GT(engine.History().Bytes(), UndoHistory::kMaxBytes - 2 * 300'000 - 4096);
}

}  // namespace
