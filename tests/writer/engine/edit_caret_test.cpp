// Wrapped rows, the view and the caret: after every operation the caret is inside the view, where the cursor's entry is
// drawn.
#include <gtest/gtest.h>

#include <climits>

#include "preview/preview.h"
#include "tests/support/engine_harness.h"

namespace {

const std::string kCodeRow = Repeat("{3001}", 20);  // exactly 640 dots: the next entry wraps

struct CaretCase {
  const char* name;
  std::string initial;
  std::int32_t top;
  std::int32_t offset;
  std::string script;  // keystrokes; "[Wheel+]" and "[Wheel-]" turn the wheel down and up
  std::int32_t cursor;
  std::int32_t line;  // CursorLine, from 0
  std::int32_t caretX;
  std::int32_t caretY;
  std::int32_t topAfter;
};

void RunScript(EngineHarness& harness, std::string_view script) {
  while (!script.empty()) {
    if (script.starts_with("[Wheel+]")) {
      harness.engine->WheelDown();
      script.remove_prefix(8);
    } else if (script.starts_with("[Wheel-]")) {
      harness.engine->WheelUp();
      script.remove_prefix(8);
    } else {
      const std::size_t next = script.find("[Wheel", 1);
      harness.Type(script.substr(0, next));
      script.remove_prefix(next == std::string_view::npos ? script.size() : next);
    }
  }
}

void RunCases(std::span<const CaretCase> cases) {
  for (const CaretCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineHarness harness;
    harness.Load(c.initial);
    EditSign& engine = *harness.engine;
    engine.PlaceCursor(c.top, c.offset);
    RunScript(harness, c.script);
    EXPECT_EQ(engine.CursorPosition(), c.cursor);
    EXPECT_EQ(engine.CursorLine(), c.line);
    EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY()}), (std::array{c.caretX, c.caretY}));
    EXPECT_EQ(engine.TopIndex(), c.topAfter);
  }
}

TEST(EditCaret, VerticalMovesStayOnWrappedRows) {
  // 40 'a' and a line break, then a wrapped row of 20 codes, then "xyz" (entries 61..63).
  const std::string wrapped = Repeat("a", 40) + "\n" + kCodeRow + "xyz";
  // A wrapped row of 20 codes above 40 'a'.
  const std::string codesFirst = kCodeRow + Repeat("a", 40);
  // Rows 0..8 "b" and a line break, row 9 40 'a' and a line break, row 10 20 codes, row 11 "xyz".
  const std::string bottom = Repeat("b\n", 9) + Repeat("a", 40) + "\n" + kCodeRow + "xyz";
  // Ten rows of 40 'a', then the wrapped code row and "xyz".
  const std::string paged = Repeat(Repeat("a", 40) + "\n", 10) + kCodeRow + "xyz";
  const CaretCase cases[] = {
      {"Down onto a shorter wrapped row", wrapped, 0, 30, "[Down]", 60, 1, 4 + 19 * 32, 36, 0},
      {"the wheel down onto it", wrapped, 0, 30, "[Wheel+]", 60, 1, 4 + 19 * 32, 36, 0},
      {"Up onto a shorter wrapped row", codesFirst, 0, 50, "[Up]", 19, 0, 4 + 19 * 32, 4, 0},
      {"the wheel up onto it", codesFirst, 0, 50, "[Wheel-]", 19, 0, 4 + 19 * 32, 4, 0},
      {"Page Down onto a wrapped row keeps the top row", paged, 0, 30, "[PgDn]", 410 + 19, 10, 4 + 19 * 32, 4, 410},
      {"Down from the bottom view row scrolls one row", bottom, 0, 18 + 30, "[Down]", 59 + 19, 10, 4 + 19 * 32, 292, 2},
  };
  RunCases(cases);
}

TEST(EditCaret, SpaceAtTheLastColumnKeepsTheCaretOnItsRow) {
  // 79 letters leave one column: the blank fills the row and the caret stays at its end, in the view.
  const std::string almostFull = Repeat("a", 79);
  const CaretCase cases[] = {
      {"at the end of the message", almostFull, 0, 79, "[Space]", 80, 0, 644, 4, 0},
      {"before a wrapped row", almostFull + "zz", 0, 79, "[Space]", 80, 0, 644, 4, 0},
      {"on the bottom row of the view", Repeat("b\n", 9) + almostFull, 0, 18 + 79, "[Space]", 18 + 80, 9, 644, 292, 0},
      // The next character goes to the next row, and the view follows it there.
      {"the next character starts the next row", almostFull, 0, 79, "[Space]x", 81, 1, 12, 36, 0},
      {"below the view", Repeat("b\n", 9) + almostFull, 0, 18 + 79, "[Space]x", 18 + 81, 10, 12, 292, 2},
  };
  RunCases(cases);
}

TEST(EditCaret, TheCaretStaysInTheView) {
  // Ten rows of one letter, then ten rows of 40 letters: rows 10.. start at 20 + 41k.
  const std::string shortThenLong = Repeat("s\n", 10) + Repeat(Repeat("L", 40) + "\n", 10) + "end";
  const CaretCase cases[] = {
      // The view moves up ten rows; the old offset would put the cursor on row 14, below the view,
      // so it goes to the same view row (5) and column (3), which row 5 cannot hold: before its line break.
      {"Page Up onto short rows", shortThenLong, 20, 5 * 41 + 3, "[PgUp]", 11, 5, 12, 4 + 5 * 32, 0},
      // Where the old offset stays in the view, it is kept.
      {"Page Up keeps the offset where it fits", Repeat("ab\n", 30), 60, 7, "[PgUp]", 37, 12, 12, 4 + 2 * 32, 30},
      {"Page Up onto the start of a wrapped row", kCodeRow + Repeat("a", 40) + Repeat("\nb", 20), 61, 0, "[PgUp]", 0, 0,
       4, 4, 0},
  };
  RunCases(cases);
}

TEST(EditCaret, GotoRowOntoAWrappedRowStartDrawsTheCaretWhereTypingGoes) {
  EngineHarness harness;
  harness.Load(kCodeRow + Repeat("a", 40));
  EditSign& engine = *harness.engine;
  engine.GotoRow(1);
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorPosition()}), (std::array{20, 20}));
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY()}), (std::array{4, 4}));
  harness.Type("x");
  EXPECT_EQ(engine.ViewBitmap().cells.front().entryIndex, 20);
  EXPECT_EQ(engine.Model().Entry(20), MakeCharacterEntry('x'));
}

TEST(EditCaret, GotoRowKeepsTheCursorOnTheView) {
  EngineHarness harness;
  harness.Load(Repeat("s\n", 10) + Repeat(Repeat("L", 40) + "\n", 10));
  EditSign& engine = *harness.engine;
  engine.PlaceCursor(20, 2 * 41 + 5);  // top row 10
  engine.GotoRow(0);                   // the scroll bar moved to the top
  EXPECT_EQ(engine.TopIndex(), 0);
  EXPECT_EQ(engine.CursorPosition(), 5);  // view row 2, before the line break of "s"
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY()}), (std::array{12, 4 + 64}));
}

TEST(EditCaret, DeletingASelectionBelowTheViewScrollsToTheCursor) {
  EngineHarness harness;
  harness.Load(Repeat("ab\n", 40));
  EditSign& engine = *harness.engine;
  engine.Select(90, 98);  // rows 30 to 32
  engine.DeleteSelection();
  EXPECT_EQ(engine.CursorPosition(), 90);
  EXPECT_EQ(engine.TopIndex(), 90 - 27);  // the cursor's row at the bottom of the view
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY()}), (std::array{4, 292}));
}

TEST(EditCaret, EnterAfterAFullBottomRowKeepsTheCaretOnTheBottomRow) {
  EngineHarness harness;
  harness.Load(Repeat("b\n", 9));
  EditSign& engine = *harness.engine;
  engine.PlaceCursor(0, 18);
  for (int i = 0; i < 20; ++i) engine.InsertCode("3001");  // fills row 9; the caret waits on the next row
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY(), engine.TopIndex()}), (std::array{4, 292, 2}));
  harness.Type("[Enter]");
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY(), engine.TopIndex()}), (std::array{4, 292, 2}));
  EXPECT_EQ(engine.CursorLine(), 10);
}

TEST(EditCaret, DeleteLeavesTheCaretWhereItStood) {
  EngineHarness harness;
  harness.Load(kCodeRow + "xyz");
  EditSign& engine = *harness.engine;
  harness.Type("[End]");  // after the last code, kept at the end of the row
  ASSERT_EQ((std::array{engine.CaretX(), engine.CaretY()}), (std::array{644, 4}));
  harness.host.Clear();
  harness.Type("[Del]");
  EXPECT_EQ(harness.Text(), kCodeRow + "yz");
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY()}), (std::array{644, 4}));
  EXPECT_TRUE(harness.host.carets.empty());  // nothing erased, nothing moved
  EXPECT_GE(harness.host.Posts(kCaretMovedMessage), 1);
}

TEST(EditCaret, TheLineAndColumnOfAnEntryAreWhatTheStatusLineShowsBeforeIt) {
  EngineHarness harness;
  // Line breaks, a wrapped row of codes and a long wrapped row of letters.
  harness.Load("ab\n" + kCodeRow + "x]" + Repeat("y", 90) + "\n\nz");
  EditSign& engine = *harness.engine;
  for (std::int32_t position = 0; position < engine.EntryCount(); ++position) {
    engine.PlaceCursor(0, position);
    const EditSign::LineAndColumn place = engine.LineAndColumnAt(position);
    EXPECT_EQ((std::array{place.line, place.column}), (std::array{engine.CursorLine() + 1, engine.CursorColumn()}))
        << position;
  }
  EXPECT_EQ(engine.LineAndColumnAt(24).line, 3);  // the ']' after the code row starts the third row
  EXPECT_EQ(engine.LineAndColumnAt(24).column, 1);
}

TEST(EditCaret, AnyOffsetIsClampedWithoutOverflow) {
  EngineHarness harness;
  harness.Load("abc\nde");
  EditSign& engine = *harness.engine;
  const CaretPlace place = engine.ComputeCaret(INT32_MAX, 5, false);
  EXPECT_EQ((std::array{place.x, place.y}), (std::array{4 + 16, 4}));
  EXPECT_EQ(engine.CursorLine(), 1);
}

TEST(EditCaret, AClickShowsTheClickedRowInThePreview) {
  EngineHarness harness;
  harness.Load("AB\nCD");
  EditSign& engine = *harness.engine;
  engine.RefreshCaret();
  engine.MouseDown(4 + 3, 4 + 32 + 5);  // on "C"
  ASSERT_EQ(engine.CursorPosition(), 3);
  PreviewPlanes expected;
  BuildPreview(engine.Model(), 3, 5, harness.settings, expected);
  EXPECT_EQ(harness.planes.RedPlane, expected.RedPlane);
  PreviewPlanes firstRow;
  BuildPreview(engine.Model(), 0, 3, harness.settings, firstRow);
  EXPECT_NE(harness.planes.RedPlane, firstRow.RedPlane);
}

}  // namespace
