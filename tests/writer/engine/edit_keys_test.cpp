// Keystroke tables on the editor engine: entries, cursor, caret and view after each script.
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace {

// language is passed to the harness; the cases using 4 and 5 pair high bytes into one entry, and
// those using 0 do not. offset counts from TopIndex: top 22 with offset 0 puts the cursor at 22.
// The caret is at x = 4 + 8 × column and y = 4 + 32 × view row, so 292 is view row 9, the bottom
// of a ten-row view.
struct KeyCase {
  const char* name;
  int language;
  std::string initial;
  std::int32_t top;     // TopIndex before the script
  std::int32_t offset;  // CursorOffset before the script
  std::string script;
  std::string entries;  // expected, in entry notation
  std::int32_t cursor;
  std::int32_t caretX;
  std::int32_t caretY;
  std::int32_t topAfter;
};

// A fresh harness per case keeps state from leaking between cases. The cursor is placed before the
// script runs, and the entries are compared in notation form.
void RunCases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness(c.language);
    harness.Load(c.initial);
    EditSign& engine = *harness.engine;
    engine.PlaceCursor(c.top, c.offset);
    harness.Type(c.script);
    EXPECT_EQ(harness.Text(), c.entries);
    EXPECT_EQ(engine.CursorPosition(), c.cursor);
    EXPECT_EQ(engine.CaretX(), c.caretX);
    EXPECT_EQ(engine.CaretY(), c.caretY);
    EXPECT_EQ(engine.TopIndex(), c.topAfter);
  }
}

// Overwrite at the end adds nothing, and a second [Ins] returns to insert mode. A pending lead
// byte is dropped by Space, but it pairs with the byte [BS] sends, which becomes the second half
// of the entry instead of deleting anything.
TEST(EditKeys, TypingAndOverwriting) {
  RunCases({
      {"typing into an empty message", 0, "", 0, 0, "AB", "AB", 2, 20, 4, 0},
      {"typing inserts before the cursor", 0, "AC", 0, 1, "B", "ABC", 2, 20, 4, 0},
      {"overwrite replaces in the middle", 0, "ABC", 0, 1, "[Ins]x", "AxC", 2, 20, 4, 0},
      {"overwrite at the end adds nothing", 0, "AB", 0, 2, "[Ins]x", "AB", 2, 20, 4, 0},
      {"Insert twice types again", 0, "AB", 0, 2, "[Ins][Ins]x", "ABx", 3, 28, 4, 0},
      {"Space types a blank", 0, "AB", 0, 1, "[Space]", "A B", 2, 20, 4, 0},
      {"control bytes are not typed", 0, "", 0, 0, "\x01\t\x1f", "", 0, 4, 4, 0},
      {"Shift and Esc change nothing", 0, "AB", 0, 1, "[Shift][Esc]", "AB", 1, 12, 4, 0},
      {"Chinese bytes pair into one entry", 4, "", 0, 0, "\xB0\xA1", "<B0A1>", 1, 20, 4, 0},
      {"Traditional Chinese pairs too", 5, "", 0, 0, "\xA4\x40", "<A440>", 1, 20, 4, 0},
      {"the same bytes in English are two characters", 0, "", 0, 0, "\xB0\xA1", "\xB0\xA1", 2, 20, 4, 0},
      {"a pending lead byte is dropped by Space", 4, "", 0, 0, "\xB0[Space]", " ", 1, 12, 4, 0},
      {"a pending lead pairs with any byte", 4, "", 0, 0, "\xB0[BS]", "<B008>", 1, 20, 4, 0},
  });
}

// Nine Enters reach view row 9 (y 292) with the top unchanged, and the tenth scrolls the top to 1.
// In Letters(), row k starts at 2k. With top 22, [BS] deletes the break at 21, the cursor lands on
// column 1 of row 10 (x 12), and the view scrolls up to 20.
TEST(EditKeys, EnterBackspaceAndDeleteAtTheEdges) {
  RunCases({
      {"Enter breaks the row", 0, "AB", 0, 1, "[Enter]", "A\nB", 2, 4, 36, 0},
      {"Enter in overwrite mode adds nothing", 0, "AB", 0, 1, "[Ins][Enter]", "AB", 1, 12, 4, 0},
      {"Enter down to the bottom row", 0, "", 0, 0, Repeat("[Enter]", 9), Repeat("\n", 9), 9, 4, 292, 0},
      {"Enter at the bottom row scrolls", 0, "", 0, 0, Repeat("[Enter]", 10), Repeat("\n", 10), 10, 4, 292, 1},
      {"Enter after a full row of codes", 0, Repeat("{3001}", 20) + "A", 0, 20, "[Enter]", Repeat("{3001}", 20) + "\nA",
       21, 4, 36, 0},
      {"Backspace at the start deletes nothing", 0, "AB", 0, 0, "[BS]", "AB", 0, 4, 4, 0},
      {"Backspace at the end", 0, "AB", 0, 2, "[BS]", "A", 1, 12, 4, 0},
      {"Backspace joins rows", 0, "A\nB", 0, 2, "[BS]", "AB", 1, 12, 4, 0},
      {"Backspace at the top of the view scrolls up", 0, Letters(), 22, 0, "[BS]", Letters().erase(21, 1), 21, 12, 4,
       20},
      {"Delete at the end does nothing", 0, "AB", 0, 2, "[Del]", "AB", 2, 20, 4, 0},
      {"Delete at the start", 0, "AB", 0, 0, "[Del]", "B", 0, 4, 4, 0},
      {"Delete pulls the next row up", 0, "A\nB", 0, 1, "[Del]", "AB", 1, 12, 4, 0},
  });
}

TEST(EditKeys, MovingThroughRows) {
  // End on the last row goes after its final entry: cursor 14, x = 4 + 5 × 8 = 44, y = 68. On the
  // 81-entry text, End stops at 80 with the caret at x 644, still on row 0. From the same position
  // Home moves the caret to the start of row 1. Down from column 4 clamps to shorter rows, and the
  // shorter column is kept afterwards: 8, then 11, then back to 2.
  const std::string rows = "ABCDE\nXY\nPQRST";  // row starts 0, 6, 9
  const std::string wrapped = Repeat("a", 81);  // row starts 0, 80
  RunCases({
      {"Left at the start stays", 0, "AB", 0, 0, "[Left]", "AB", 0, 4, 4, 0},
      {"Right at the end stays", 0, "AB", 0, 2, "[Right]", "AB", 2, 20, 4, 0},
      {"Left over a line break", 0, rows, 0, 6, "[Left]", rows, 5, 44, 4, 0},
      {"Right over a line break", 0, rows, 0, 5, "[Right]", rows, 6, 4, 36, 0},
      {"End stops before the line break", 0, rows, 0, 1, "[End]", rows, 5, 44, 4, 0},
      {"End on the last row goes after it", 0, rows, 0, 10, "[End]", rows, 14, 44, 68, 0},
      {"End at the very end does nothing", 0, rows, 0, 14, "[End]", rows, 14, 44, 68, 0},
      {"Home goes to the row start", 0, rows, 0, 11, "[Home]", rows, 9, 4, 68, 0},
      {"End of a wrapped row keeps the caret on it", 0, wrapped, 0, 3, "[End]", wrapped, 80, 644, 4, 0},
      {"End again stays there", 0, wrapped, 0, 3, "[End][End]", wrapped, 80, 644, 4, 0},
      {"Home from the end of a wrapped row", 0, wrapped, 0, 3, "[End][Home]", wrapped, 0, 4, 4, 0},
      {"after a full last row the caret starts the next row", 0, Repeat("a", 80), 0, 80, "[Home]", Repeat("a", 80), 80,
       4, 36, 0},
      {"Up from after a full last row", 0, Repeat("a", 80), 0, 80, "[Up]", Repeat("a", 80), 0, 4, 4, 0},
      {"Down to a shorter row stops before its break", 0, rows, 0, 4, "[Down]", rows, 8, 20, 36, 0},
      {"Down twice", 0, rows, 0, 4, "[Down][Down]", rows, 11, 20, 68, 0},
      {"Down then Up keeps the shorter column", 0, rows, 0, 4, "[Down][Up]", rows, 2, 20, 4, 0},
      {"Up from the first row stays", 0, rows, 0, 3, "[Up]", rows, 3, 28, 4, 0},
      {"Down on the last row does nothing", 0, rows, 0, 10, "[Down]", rows, 10, 12, 68, 0},
      {"Down into a wrapped row", 0, wrapped, 0, 5, "[Down]", wrapped, 81, 12, 36, 0},
      {"Up at the top row scrolls up", 0, Letters(), 20, 0, "[Up]", Letters(), 18, 4, 4, 18},
      {"Down at the bottom row scrolls down", 0, Letters(), 0, 18, "[Down]", Letters(), 20, 4, 292, 2},
      {"Right at the bottom row scrolls down", 0, Letters(), 0, 19, "[Right]", Letters(), 20, 4, 292, 2},
      {"Left at the top of the view scrolls up", 0, Letters(), 20, 0, "[Left]", Letters(), 19, 12, 4, 18},
  });
}

TEST(EditKeys, PagingThroughTheMessage) {
  // Page Down makes row 10 (entry 20) the top and keeps the column. A third press finds rows 20 to
  // 25 already in view and does nothing. Offset 51 is on row 25, below the view, so the top
  // scrolls to row 16 and that row is drawn at y 292.
  const std::string letters = Letters();  // 26 rows, row k starts at entry 2k
  RunCases({
      {"Page Down makes the row below the view the top", 0, letters, 0, 0, "[PgDn]", letters, 20, 4, 4, 20},
      {"Page Down keeps the column", 0, letters, 0, 1, "[PgDn]", letters, 21, 12, 4, 20},
      {"Page Down twice", 0, letters, 0, 0, "[PgDn][PgDn]", letters, 40, 4, 4, 40},
      {"Page Down without a row below the view", 0, letters, 0, 0, "[PgDn][PgDn][PgDn]", letters, 40, 4, 4, 40},
      // The cursor stood below the view: the view scrolls to show it, and Page Down finds no row below.
      {"Page Down at the end of the message", 0, letters, 0, 51, "[PgDn]", letters, 51, 12, 292, 32},
      {"Page Up after Page Down", 0, letters, 0, 0, "[PgDn][PgUp]", letters, 0, 4, 4, 0},
      {"Page Up from the fifth row goes to the top", 0, letters, 2, 6, "[PgUp]", letters, 6, 4, 100, 0},
      {"Page Up ten rows", 0, letters, 30, 2, "[PgUp]", letters, 12, 4, 36, 10},
      {"Page Down onto an empty line counts column 1", 0, "a\n\n" + letters, 0, 2, "[PgDn]", "a\n\n" + letters, 20, 12,
       4, 19},
  });
}

TEST(EditKeys, HandledMessages) {
  struct Case {
    const char* name;
    int language;
    std::int32_t offset;
    KeyMessage message;
    bool handled;
  };
  // Down on "AB" is reported unhandled when the cursor is at offset 2 and handled at offset 0. Key
  // 0xE5 is unhandled in both languages, while Enter is still handled with language 4.
  const Case cases[] = {
      {"other messages", 0, 0, {KeyMessageKind::Other, kKeyEnter}, false},
      {"an unknown key", 0, 0, {KeyMessageKind::KeyDown, 'A'}, false},
      {"F1", 0, 0, {KeyMessageKind::KeyDown, 112}, false},
      {"Down at the end of the message", 0, 2, {KeyMessageKind::KeyDown, kKeyDown}, false},
      {"Down without a next row", 0, 0, {KeyMessageKind::KeyDown, kKeyDown}, true},
      {"keys of 0x80 and above in Chinese", 4, 0, {KeyMessageKind::KeyDown, 0xE5}, false},
      {"keys of 0x80 and above in English", 0, 0, {KeyMessageKind::KeyDown, 0xE5}, false},
      {"Chinese still handles Enter", 4, 0, {KeyMessageKind::KeyDown, kKeyEnter}, true},
      {"characters", 0, 0, {KeyMessageKind::Character, 'x'}, true},
  };
  for (const Case& c : cases) {
    EngineHarness harness(c.language);
    harness.Load("AB");
    harness.engine->PlaceCursor(0, c.offset);
    // Each case loads "AB" and places the cursor at its offset; only the return value is checked.
    EXPECT_EQ(harness.engine->HandleKeyMessage(c.message), c.handled) << c.name;
  }
}

}  // namespace
