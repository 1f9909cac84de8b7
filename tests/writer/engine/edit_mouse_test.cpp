// Clicks, drag selections, the wheel and the selection operations of the editor engine.
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

namespace {

// Window x inside character entry i of row 0: its left or right half.
std::int32_t LeftHalf(int i) { return 4 + 8 * i + 1; }
// Entry i of row 0 spans window x 4+8i to 4+8i+7. For i = 3 the left-half point is 29 and the
// right-half point is 34, and a hit in the right half puts the cursor after the entry.
std::int32_t RightHalf(int i) { return 4 + 8 * i + 6; }
// Row 0 spans window y 4 to 35, and each later row starts 32 dots lower. So 4+32+5 lies in the
// second row and 4+64+5 = 73 in the third.
constexpr std::int32_t kRow0 = 10;

// Each case clicks once with the cursor first at 1. A hit moves the cursor and the anchor there
// and starts a drag, so ButtonUp is false; a miss changes nothing, and no click alone selects. A
// code is 32 dots wide, so in "{3001}A" x 20 is offset 16 and still counts as the left half (0),
// while x 21 gives 1. In "A\nB\nCD" the third row starts at entry 4, so LeftHalf(1) there gives 5.
TEST(EditMouse, ClicksPlaceTheCursor) {
  struct Case {
    const char* name;
    std::string entries;
    std::int32_t x;
    std::int32_t y;
    std::int32_t cursor;  // -1: nothing hit, the cursor stays at 1 and no drag starts
  };
  const Case cases[] = {
      {"left half of a character", "ABCDEF", LeftHalf(3), kRow0, 3},
      {"right half of a character", "ABCDEF", RightHalf(3), kRow0, 4},
      {"left half of a code", "{3001}A", 4 + 16, kRow0, 0},
      {"right half of a code", "{3001}A", 4 + 17, kRow0, 1},
      {"a line break left of x 36 puts the cursor after it", "A\nB", 30, kRow0, 2},
      {"the third row", "A\nB\nCD", LeftHalf(1), 4 + 64 + 5, 5},
      {"right of a row's end", "ABC", 200, kRow0, -1},
      {"below the text", "ABC", LeftHalf(0), 4 + 32 + 5, -1},
      {"outside the view", "ABC", LeftHalf(0), 400, -1},
  };
  for (const Case& c : cases) {
    EngineHarness harness;
    harness.Load(c.entries);
    EditSign& engine = *harness.engine;
    // Starting at 1 rather than 0 tells a missed click apart from a hit at the start of the
    // message.
    engine.PlaceCursor(0, 1);
    engine.MouseDown(c.x, c.y);
    if (c.cursor < 0) {
      EXPECT_EQ(engine.CursorPosition(), 1) << c.name;
      EXPECT_TRUE(engine.ButtonUp()) << c.name;
    } else {
      EXPECT_EQ(engine.CursorPosition(), c.cursor) << c.name;
      EXPECT_EQ(engine.SelAnchor(), c.cursor) << c.name;
      EXPECT_FALSE(engine.ButtonUp()) << c.name;
    }
    EXPECT_EQ(engine.SelStart(), -1) << c.name;
  }
}

// The selection runs from the smaller of anchor and cursor to one less than the larger. Anchor 3
// with cursor 6 selects 3 to 5, and so does a drag back from 6 to 3, while equal ends select
// nothing. The right half of entry 6 puts the cursor at 7, the entry count, and the selection
// stops at 6.
TEST(EditMouse, DragsSelectTheEntriesBetweenAnchorAndCursor) {
  struct Case {
    const char* name;
    std::int32_t fromX;
    std::int32_t toX;
    std::int32_t selStart;
    std::int32_t selEnd;
    std::int32_t cursor;
  };
  const Case cases[] = {
      {"left half of 3 to right half of 5", LeftHalf(3), RightHalf(5), 3, 5, 6},
      {"right half of 5 back to left half of 3", RightHalf(5), LeftHalf(3), 3, 5, 3},
      {"ending on the anchor selects nothing", LeftHalf(3), LeftHalf(3) + 1, -1, -1, 3},
      {"to the end of the message stops at the last entry", LeftHalf(0), RightHalf(6), 0, 6, 7},
  };
  for (const Case& c : cases) {
    EngineHarness harness;
    harness.Load("ABCDEFG");
    EditSign& engine = *harness.engine;
    engine.MouseDown(c.fromX, kRow0);
    engine.MouseMove(c.toX, kRow0);
    // SelectionMade reports that the pointer moved during a drag, not that entries are selected:
    // it is true even when the drag ends on its anchor.
    EXPECT_TRUE(engine.SelectionMade()) << c.name;
    engine.MouseUp(c.toX, kRow0);
    EXPECT_EQ(engine.SelStart(), c.selStart) << c.name;
    EXPECT_EQ(engine.SelEnd(), c.selEnd) << c.name;
    EXPECT_EQ(engine.CursorPosition(), c.cursor) << c.name;
    EXPECT_TRUE(engine.ButtonUp()) << c.name;
    // MouseUp ends the drag and clears SelectionMade, but keeps the selection.
    EXPECT_FALSE(engine.SelectionMade()) << c.name;
  }
}

// Moves count only while a button is held and the pointer is inside the view. Here x 700 lies
// right of the 640-dot view and y 2 above its 4-dot margin, so the cursor stays where the click
// put it.
TEST(EditMouse, MovesWithoutADragOrOutsideTheViewDoNothing) {
  EngineHarness harness;
  harness.Load("ABCDEFG");
  EditSign& engine = *harness.engine;
  engine.MouseMove(RightHalf(3), kRow0);  // no button held
  EXPECT_EQ(engine.CursorPosition(), 0);
  engine.MouseDown(LeftHalf(1), kRow0);
  engine.MouseMove(700, kRow0);       // right of the view
  engine.MouseMove(RightHalf(3), 2);  // above it
  EXPECT_EQ(engine.SelStart(), -1);
  EXPECT_EQ(engine.CursorPosition(), 1);
  EXPECT_FALSE(engine.SelectionMade());
}

TEST(EditMouse, DeleteRemovesADraggedSelection) {
  EngineHarness harness;
  harness.Load("ABCDEFG");
  EditSign& engine = *harness.engine;
  engine.MouseDown(LeftHalf(2), kRow0);
  engine.MouseUp(RightHalf(4), kRow0);  // no move: the button-up alone selects nothing
  EXPECT_EQ(engine.SelStart(), -1);
  engine.MouseDown(LeftHalf(2), kRow0);
  engine.MouseMove(RightHalf(4), kRow0);
  engine.MouseUp(RightHalf(4), kRow0);
  // Delete removes the selected C, D and E (2 to 4) and leaves the cursor at the selection's
  // start.
  harness.Type("[Del]");
  EXPECT_EQ(harness.Text(), "ABFG");
  EXPECT_EQ(engine.CursorPosition(), 2);
  EXPECT_EQ(engine.SelStart(), -1);
  EXPECT_TRUE(engine.Modified());
}

// SelectAll leaves the cursor at 0, so the typed x goes in front of the selected entries instead
// of replacing them.
TEST(EditMouse, TypingReplacesNothingButClearsTheSelection) {
  EngineHarness harness;
  harness.Load("ABC");
  EditSign& engine = *harness.engine;
  engine.SelectAll();
  EXPECT_EQ(engine.SelStart(), 0);
  EXPECT_EQ(engine.SelEnd(), 2);
  harness.Type("x");
  EXPECT_EQ(harness.Text(), "xABC");
  EXPECT_EQ(engine.SelStart(), -1);
}

TEST(EditMouse, SelectAllAndDeleteSelection) {
  EngineHarness harness;
  harness.engine->SelectAll();  // an empty message has nothing to select
  EXPECT_EQ(harness.engine->SelStart(), -1);
  harness.Load("A\nB");
  harness.engine->PlaceCursor(0, 3);
  harness.engine->SelectAll();
  EXPECT_EQ(harness.engine->CursorPosition(), 0);
  harness.engine->DeleteSelection();
  EXPECT_EQ(harness.Text(), "");
  EXPECT_EQ(harness.engine->CursorPosition(), 0);
  EXPECT_TRUE(harness.engine->Modified());
}

TEST(EditMouse, TheWheelMovesTheCursorByRows) {
  struct Case {
    const char* name;
    std::int32_t top;
    std::int32_t offset;
    int downs;
    int ups;
    std::int32_t cursor;
    std::int32_t topAfter;
  };
  const Case cases[] = {
      {"down one row", 0, 0, 1, 0, 2, 0},
      {"down and up again", 0, 1, 1, 1, 1, 0},
      {"down past the bottom row scrolls", 0, 18, 1, 0, 20, 2},
      {"up past the top row scrolls", 20, 0, 0, 1, 18, 18},
      {"up on the first row stays", 0, 1, 0, 1, 1, 0},
      {"down on the last row stays, shown at the bottom", 0, 50, 1, 0, 50, 32},
  };
  for (const Case& c : cases) {
    EngineHarness harness;
    harness.Load(Letters());
    EditSign& engine = *harness.engine;
    engine.PlaceCursor(c.top, c.offset);
    for (int i = 0; i < c.downs; ++i) engine.WheelDown();
    for (int i = 0; i < c.ups; ++i) engine.WheelUp();
    EXPECT_EQ(engine.CursorPosition(), c.cursor) << c.name;
    EXPECT_EQ(engine.TopIndex(), c.topAfter) << c.name;
    // Every case posts the caret-moved message at least once, even where the cursor stays put.
    EXPECT_GE(harness.host.Posts(kCaretMovedMessage), 1) << c.name;
  }
}

// SelectAll puts the cursor at 0, so one wheel turn drops the selection and moves the cursor down
// one row, to 2.
TEST(EditMouse, TheWheelClearsTheSelection) {
  EngineHarness harness;
  harness.Load(Letters());
  harness.engine->SelectAll();
  harness.engine->WheelDown();
  EXPECT_EQ(harness.engine->SelStart(), -1);
  EXPECT_EQ(harness.engine->CursorPosition(), 2);
}

}  // namespace
