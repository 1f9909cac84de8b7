// Selection from the keyboard: Shift with the cursor keys from an anchor, and Ctrl+Left and Ctrl+Right by word.
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace {

struct SelectCase {
  const char* name;
  std::string initial;
  std::int32_t cursorBefore;
  std::string script;
  std::int32_t cursor;
  std::int32_t selStart;  // -1: nothing selected
  std::int32_t selEnd;
};

// Each case loads the text, puts the cursor at offset cursorBefore from top 0, types the script,
// and compares the cursor and the inclusive selection pair.
void RunCases(std::span<const SelectCase> cases) {
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness;
    harness.Load(c.initial);
    EditSign& engine = *harness.engine;
    engine.PlaceCursor(0, c.cursorBefore);
    harness.Type(c.script);
    EXPECT_EQ(engine.CursorPosition(), c.cursor);
    EXPECT_EQ((std::array{engine.SelStart(), engine.SelEnd()}), (std::array{c.selStart, c.selEnd}));
  }
}

TEST(EditSelectKeys, ShiftWithTheCursorKeysSelectsFromTheAnchor) {
  const std::string rows = "abcd\nefgh\nijkl";  // rows start at 0, 5 and 10
  // The selection covers the smaller of anchor and cursor up to one less than the larger.
  // Shift+Right from 1 puts the cursor at 2 and selects 1 to 1. Shift+Up from 12 reaches 7, the
  // same column a row up, and selects 7 to 11. Shift+End from 6 stops at 9, before the line break.
  // Shift+Page Down over two-entry rows moves ten rows, to 20.
  const SelectCase cases[] = {
      {"Shift+Right selects the entry passed", rows, 1, "[S-Right]", 2, 1, 1},
      {"and again extends it", rows, 1, "[S-Right][S-Right]", 3, 1, 2},
      {"Shift+Left from the anchor selects backwards", rows, 3, "[S-Left][S-Left]", 1, 1, 2},
      {"back over the anchor turns round", rows, 2, "[S-Right][S-Left][S-Left]", 1, 1, 1},
      {"back onto the anchor selects nothing", rows, 2, "[S-Right][S-Left]", 2, -1, -1},
      {"Shift+End to the end of the row", rows, 6, "[S-End]", 9, 6, 8},
      {"Shift+Home to its start", rows, 7, "[S-Home]", 5, 5, 6},
      {"Shift+Down a row further", rows, 1, "[S-Down]", 6, 1, 5},
      {"Shift+Up a row back", rows, 12, "[S-Up]", 7, 7, 11},
      {"Shift+Page Down and Page Up", Repeat("a\n", 30), 0, "[S-PgDn]", 20, 0, 19},
      {"a plain move drops the selection", rows, 1, "[S-Right][S-Right][Right]", 4, -1, -1},
      {"and starts a new anchor", rows, 1, "[S-Right][Right][S-Right]", 4, 3, 3},
      {"Shift+Ctrl+Right selects a word", "one two", 0, "[CS-Right]", 4, 0, 3},
  };
  RunCases(cases);
}

// The drag leaves its anchor at 2 and the cursor at 4, so Shift+Right moves the cursor to 5 and
// selects 2 to 4. After SelectAll the cursor is at 0 and the anchor counts as the far end, 8, so
// Shift+Right selects 1 to 7.
TEST(EditSelectKeys, ShiftExtendsADraggedSelectionFromItsAnchorAndSelectAllFromItsFarEnd) {
  EngineHarness harness;
  harness.Load("abcdefgh");
  EditSign& engine = *harness.engine;
  engine.MouseDown(4 + 2 * 8 + 1, 10);  // before 'c'
  engine.MouseMove(4 + 4 * 8 + 1, 10);  // before 'e': c and d
  engine.MouseUp(4 + 4 * 8 + 1, 10);
  ASSERT_EQ((std::array{engine.SelStart(), engine.SelEnd()}), (std::array{2, 3}));
  harness.Type("[S-Right]");
  EXPECT_EQ((std::array{engine.SelStart(), engine.SelEnd()}), (std::array{2, 4}));

  engine.SelectAll();  // cursor at 0, everything selected
  harness.Type("[S-Right]");
  EXPECT_EQ((std::array{engine.SelStart(), engine.SelEnd()}), (std::array{1, 7}));
}

TEST(EditSelectKeys, TypingBackspaceAndDeleteKeepTheirWaysWithAKeyboardSelection) {
  struct Case {
    const char* name;
    std::string script;
    std::string entries;
  };
  const Case cases[] = {
      // Typing and Backspace clear the selection first and then act at the cursor.
      {"typing", "[S-Right][S-Right]x", "abxcdef"},
      {"Backspace", "[S-Right][S-Right][BS]", "acdef"},
      {"Delete removes the selection", "[S-Right][S-Right][Del]", "cdef"},
  };
  // From "abcdef" with the cursor at 0, two Shift+Rights select a and b and leave the cursor at 2.
  // Typing then inserts at 2, Backspace removes b, and only Delete removes the selection.
  for (const Case& c : cases) {
    EngineHarness harness;
    harness.Load("abcdef");
    harness.Type(c.script);
    EXPECT_EQ(harness.Text(), c.entries) << c.name;
  }
}

TEST(EditSelectKeys, CtrlLeftAndRightMoveByWord) {
  // Words end at a blank, a line break or a code: "ab  cd{3001}ef\ngh".
  const std::string text = "ab  cd{3001}ef\ngh";  // a0 b1 _2 _3 c4 d5 {6} e7 f8 \n9 g10 h11
  // A word move passes trailing blanks and stops on each side of a code and of a line break. From
  // 7, the first Ctrl+Right stops at 9, before the line break, and the second at 10, after it.
  const SelectCase cases[] = {
      {"to the next word over the blanks", text, 0, "[C-Right]", 4, -1, -1},
      {"from inside a word", text, 1, "[C-Right]", 4, -1, -1},
      {"to the code", text, 4, "[C-Right]", 6, -1, -1},
      {"over the code", text, 6, "[C-Right]", 7, -1, -1},
      {"to the line break, then over it", text, 7, "[C-Right][C-Right]", 10, -1, -1},
      {"to the end", text, 10, "[C-Right][C-Right]", 12, -1, -1},
      {"back to the start of the word", text, 5, "[C-Left]", 4, -1, -1},
      {"back over the blanks", text, 4, "[C-Left]", 0, -1, -1},
      {"back over the code", text, 7, "[C-Left]", 6, -1, -1},
      {"back over the line break", text, 10, "[C-Left]", 9, -1, -1},
      {"at the start nothing moves", text, 0, "[C-Left]", 0, -1, -1},
  };
  RunCases(cases);
}

// Each letter and each line break is one stop, so 24 moves reach "last" at entry 24 on row 12.
// With ten rows shown, that row becomes the bottom one, so the top is row 3, at entry 6.
TEST(EditSelectKeys, AWordMoveBringsTheCursorIntoTheView) {
  EngineHarness harness;
  harness.Load(Repeat("a\n", 12) + "last");
  EditSign& engine = *harness.engine;
  for (int i = 0; i < 24; ++i) harness.Type("[C-Right]");  // over each letter, then each line break
  EXPECT_EQ(engine.CursorPosition(), 24);
  EXPECT_EQ(engine.CaretY(), 4 + 9 * 32);
  EXPECT_EQ(engine.TopIndex(), 6);
}

}  // namespace
