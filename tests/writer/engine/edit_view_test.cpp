// View data, status values, posts, failure messages and files of the editor engine.
#include <gtest/gtest.h>

#include "model/message_file.h"
#include "tests/support/engine_harness.h"

namespace {

TEST(EditView, AGrownViewWrapsAtItsWidthShowsItsRowsAndPagesByThem) {
  EngineHarness harness;
  harness.Load(Repeat("{3001}", 30) + Repeat("\na", 40));  // 30 codes, then 40 rows of one letter
  EditSign& engine = *harness.engine;
  ASSERT_EQ(engine.RowStarts()[1], 20);  // 640 dots: 20 codes a row
  engine.SetViewSize(800, 15);
  EXPECT_EQ(engine.RowStarts()[1], 25);  // 800 dots: 25 codes a row
  EXPECT_EQ(engine.ViewBitmap().width, 809);
  EXPECT_EQ(engine.ViewBitmap().height, 15 * 32 + 1);
  int lastRow = 0;
  for (const ViewCell& cell : engine.ViewBitmap().cells) lastRow = std::max(lastRow, cell.y / 32);
  EXPECT_EQ(lastRow, 14);

  harness.Type("[PgDn]");  // a page is the view's rows
  EXPECT_EQ(engine.TopIndex(), engine.RowStarts()[15]);
  harness.Type("[PgUp]");
  EXPECT_EQ(engine.TopIndex(), 0);

  // The last rows fill the grown view, less the bottom row, as rows after line breaks do in the smallest view.
  engine.CursorToBottom();
  const std::int32_t lastRowOfMessage = static_cast<std::int32_t>(engine.RowStarts().size()) - 1;
  EXPECT_EQ(engine.TopIndex(), engine.RowStarts()[lastRowOfMessage - 13]);
  EXPECT_EQ(engine.CaretY(), 4 + 13 * 32);

  engine.SetViewSize(640, 10);  // smaller again: the cursor stays in the view
  EXPECT_EQ(engine.RowStarts()[1], 20);
  EXPECT_EQ(engine.CursorPosition(), engine.EntryCount());
  EXPECT_EQ(engine.CaretY(), 4 + 9 * 32);
}

TEST(EditView, ADragFollowsThePointerOverTheWholeGrownView) {
  EngineHarness harness;
  harness.Load(Repeat("a", 95));  // one row of 760 dots in a view of 800
  EditSign& engine = *harness.engine;
  engine.SetViewSize(800, 12);
  engine.MouseDown(4 + 1, 10);
  engine.MouseMove(4 + 90 * 8 + 1, 10);  // past the smallest view's 640 dots
  engine.MouseUp(4 + 90 * 8 + 1, 10);
  EXPECT_EQ((std::array{engine.SelStart(), engine.SelEnd()}), (std::array{0, 89}));
}

TEST(EditView, CellsSayWhatToDrawWhere) {
  EngineHarness harness(4);
  harness.Load("A{3001}\n<B0A1>{8000}");
  EditSign& engine = *harness.engine;
  engine.SelectAll();
  const EditView& view = engine.ViewBitmap();
  ASSERT_EQ(view.cells.size(), 5u);
  const ViewCell& a = view.cells[0];
  EXPECT_EQ(a.content, CellContent::Text);
  EXPECT_EQ((std::array{a.x, a.y, a.width, a.height}), (std::array{0, 0, 8, 33}));
  EXPECT_EQ(a.bytes[0], 'A');
  EXPECT_EQ(a.byteCount, 1);
  const ViewCell& code = view.cells[1];
  EXPECT_EQ(code.content, CellContent::Code);
  EXPECT_EQ((std::array{code.x, code.width}), (std::array{8, 32}));
  EXPECT_EQ(code.code, 3001);
  EXPECT_EQ(code.markerPath, (harness.folder.Path() / "system" / "color" / "3001.bmp").string());
  const ViewCell& lineBreak = view.cells[2];
  EXPECT_EQ(lineBreak.content, CellContent::LineBreak);
  EXPECT_EQ((std::array{lineBreak.x, lineBreak.width}), (std::array{40, 8}));
  const ViewCell& wide = view.cells[3];
  EXPECT_EQ((std::array{wide.x, wide.y, wide.width, wide.byteCount}), (std::array{0, 32, 16, 2}));
  EXPECT_EQ(view.cells[4].markerPath, "");  // 8000 lies in no marker folder
  for (const ViewCell& cell : view.cells) EXPECT_TRUE(cell.selected);
  EXPECT_EQ(view.lineBreakMarkPath, (harness.folder.Path() / "system" / "comm" / "enter.bmp").string());
  // A code without a marker is reported once, at the load, not at every redraw.
  EXPECT_EQ(harness.loadMessages,
            std::vector<std::string>{"no match spec-type !\n1 code has no marker and is shown as an empty cell."});
  EXPECT_TRUE(harness.host.messages.empty());
  EXPECT_GE(harness.host.views, 1);
}

TEST(EditView, MarkerFoldersReachPastTheCatalogue) {
  EngineHarness harness;
  harness.Load("{3012}{6025}{7015}");
  harness.engine->RefreshCaret();
  const auto& cells = harness.engine->ViewBitmap().cells;
  const auto system = harness.folder.Path() / "system";
  EXPECT_EQ(cells[0].markerPath, (system / "color" / "3012.bmp").string());
  EXPECT_EQ(cells[1].markerPath, (system / "gph" / "6025.bmp").string());
  EXPECT_EQ(cells[2].markerPath, (system / "stringfile" / "7015.bmp").string());
  EXPECT_TRUE(harness.host.messages.empty());
}

TEST(EditView, TheViewHoldsTenRowsFromTheTop) {
  EngineHarness harness;
  harness.Load(Repeat("ab\n", 30));
  harness.engine->PlaceCursor(6, 0);  // row 2
  const EditView& view = harness.engine->ViewBitmap();
  EXPECT_EQ(view.firstEntry, 6);
  EXPECT_EQ(view.endEntry, 6 + 30);
  EXPECT_EQ(view.cells.back().y, 32 * 9);
}

TEST(EditView, TwentyCodesFillARow) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  for (int i = 0; i < 20; ++i) engine.InsertCode("3001");
  EXPECT_EQ(engine.RowStarts(), std::vector<std::int32_t>{0});
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY(), engine.CursorLine()}), (std::array{4, 36, 1}));
  engine.InsertCode("3001");
  EXPECT_EQ(engine.RowStarts(), (std::vector<std::int32_t>{0, 20}));
  EXPECT_EQ((std::array{engine.CaretX(), engine.CaretY(), engine.CursorLine(), engine.CursorColumn()}),
            (std::array{36, 36, 1, 1}));
  EXPECT_EQ(engine.ViewBitmap().cells[20].x, 0);
  EXPECT_EQ(engine.ViewBitmap().cells[20].y, 32);
}

TEST(EditView, CountTotalLines) {
  struct Case {
    const char* name;
    std::string entries;
    std::int32_t lines;
  };
  const Case cases[] = {
      {"empty", "", 1},
      {"A, line break, B", "A\nB", 2},
      {"three trailing line breaks count nothing", "A\n\n\n", 1},
      {"only line breaks", "\n\n", 1},
      {"a blank line between", "A\n\nB", 3},
      {"a code after a line break counts", "A\n{3001}", 2},
      {"a wrap counts", Repeat("a", 81), 2},
      {"a wrap and trailing breaks", Repeat("a", 81) + "\n\n", 2},
  };
  for (const Case& c : cases) {
    EngineHarness harness;
    harness.Load(c.entries);
    EXPECT_EQ(harness.engine->CountTotalLines(), c.lines) << c.name;
    EXPECT_EQ(harness.engine->TotalLines(), c.lines) << c.name;
  }
}

TEST(EditView, PostsAndCaretDrawing) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  harness.Type("A");
  EXPECT_EQ(harness.host.posts, std::vector<int>{kCaretMovedMessage});
  ASSERT_EQ(harness.host.carets.size(), 1u);  // the old caret is erased before the move
  EXPECT_EQ(harness.host.carets[0].x, 4);
  EXPECT_EQ(harness.host.carets[0].colour, CaretColour::White);

  harness.host.Clear();
  harness.Type("[Ins]");
  EXPECT_EQ(harness.host.posts, std::vector<int>{kModeChangedMessage});
  EXPECT_FALSE(engine.InsertMode());

  harness.host.Clear();
  engine.CursorToTop();
  ASSERT_EQ(harness.host.carets.size(), 2u);
  EXPECT_EQ((std::array{harness.host.carets[0].x, harness.host.carets[0].y}), (std::array{12, 4}));
  EXPECT_EQ(harness.host.carets[0].colour, CaretColour::White);
  EXPECT_EQ((std::array{harness.host.carets[1].x, harness.host.carets[1].y}), (std::array{4, 4}));
  EXPECT_EQ(harness.host.carets[1].colour, CaretColour::Black);
}

TEST(EditView, EntriesOfAnUnknownKindAreReportedOnceAndKeptAsBoxes) {
  EngineHarness harness;
  std::string damaged = "A";
  for (int i = 0; i < 2000; ++i) damaged += "|5|";
  damaged += "B";
  harness.Load(damaged);
  // One message for the whole load, with the count; none at the redraws after it.
  EXPECT_EQ(harness.loadMessages, std::vector<std::string>{"No such vxm-48 font type!\n2000 entries of an unknown "
                                                           "kind are shown as boxes and saved unchanged."});
  EditSign& engine = *harness.engine;
  engine.PlaceCursor(0, 3);
  harness.Type("xy[Left][BS]");
  engine.MouseDown(4 + 8 + 2, 10);
  EXPECT_TRUE(harness.host.messages.empty());
  // The boxes take a character's room: the walk, the caret and the hit test go past them.
  EXPECT_EQ(engine.ViewBitmap().cells[1].content, CellContent::Unknown);
  EXPECT_EQ(engine.ViewBitmap().cells[1].width, 8);
  EXPECT_EQ(engine.CursorPosition(), 1);
  EXPECT_FALSE(engine.ButtonUp());
  // Saved unchanged around the edit.
  const auto path = harness.folder / "again.msg";
  ASSERT_TRUE(engine.SaveFile(path));
  auto saved = std::make_unique<VXM48_SIGN>();
  ASSERT_TRUE(LoadMessageFile(*saved, path));
  EXPECT_EQ(Notation(saved->Entries()), "A|5||5|y" + damaged.substr(7));
}

TEST(EditView, JumpsThroughTheMessage) {
  EngineHarness harness;
  std::string letters;
  for (char c = 'a'; c <= 'z'; ++c) letters += std::string(1, c) + "\n";
  letters.pop_back();  // 26 rows, row k starts at 2k
  harness.Load(letters);
  EditSign& engine = *harness.engine;

  engine.GotoRow(20);
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorPosition()}), (std::array{40, 40}));
  engine.PlaceCursor(engine.TopIndex(), 5);
  engine.GotoRow(25);  // the cursor keeps its offset but stays inside the message
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorPosition()}), (std::array{50, 51}));
  engine.GotoRow(26);  // no such row
  EXPECT_EQ(engine.TopIndex(), 50);

  engine.CursorToTop();
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorPosition(), engine.CaretX(), engine.CaretY()}),
            (std::array{0, 0, 4, 4}));

  // The row eight above the last follows a line break: the view starts there.
  engine.SelectAll();
  engine.CursorToBottom();
  EXPECT_EQ(engine.SelStart(), -1);
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorPosition(), engine.CaretX(), engine.CaretY()}),
            (std::array{34, 51, 12, 4 + 32 * 8}));

  // Wrapped rows only: nine rows above the last.
  harness.Load(Repeat("a", 961));  // 13 rows
  engine.CursorToBottom();
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorPosition(), engine.CaretX(), engine.CaretY()}),
            (std::array{240, 961, 12, 292}));
}

TEST(EditView, LoadAndSave) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  harness.Type("AB");
  EXPECT_TRUE(engine.Modified());
  EXPECT_FALSE(engine.SaveFile(harness.folder / "missing" / "x.msg"));
  EXPECT_TRUE(engine.Modified());  // a failed save keeps the changes marked
  const auto path = harness.folder / "ab.msg";
  EXPECT_TRUE(engine.SaveFile(path));
  EXPECT_FALSE(engine.Modified());
  EXPECT_FALSE(engine.SaveFile(harness.folder / "missing" / "x.msg"));
  EXPECT_TRUE(engine.Modified());  // unchanged, but not in the file it was meant for
  EXPECT_TRUE(engine.SaveFile(path));

  harness.Load("XYZ\nW");
  engine.PlaceCursor(0, 4);
  engine.SelectAll();
  EXPECT_FALSE(engine.LoadFile(harness.folder / "none.msg"));  // the message stays as it was
  EXPECT_EQ(harness.Text(), "XYZ\nW");
  EXPECT_TRUE(engine.LoadFile(path));
  EXPECT_EQ(harness.Text(), "AB");
  EXPECT_EQ((std::array{engine.TopIndex(), engine.CursorOffset(), engine.SelStart(), engine.CaretX(), engine.CaretY()}),
            (std::array{0, 0, -1, 4, 4}));
  EXPECT_EQ(engine.RowStarts(), std::vector<std::int32_t>{0});
}

TEST(EditView, PicturesKeepTheirSlotWhileTheirCodeIsThere) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  PictureRecord record{};
  engine.SetPicture(3, record);
  engine.SetPicture(5, record);  // placed but its code never typed
  engine.InsertCode("6003");
  engine.InsertCode("6003");
  EXPECT_TRUE(engine.Model().SlotInUse(3));
  EXPECT_FALSE(engine.Model().SlotInUse(5));
  harness.Type("[BS]");
  EXPECT_TRUE(engine.Model().SlotInUse(3));  // one code still names the slot
  harness.Type("[Ins][Left]x");              // overwritten
  EXPECT_FALSE(engine.Model().SlotInUse(3));

  harness.Load("a{6001}b{6025}");
  EXPECT_TRUE(engine.Model().SlotInUse(1));
  engine.SelectAll();
  engine.CutEntries();
  EXPECT_FALSE(engine.Model().SlotInUse(1));
  EXPECT_FALSE(engine.Model().SlotInUse(25));
  engine.PasteEntries();
  EXPECT_TRUE(engine.Model().SlotInUse(1));
  EXPECT_TRUE(engine.Model().SlotInUse(25));
}

TEST(EditView, ThePreviewShowsTheCursorRow) {
  EngineHarness harness;
  harness.settings.SignHeight = 7;
  harness.settings.SignWidth = 60;
  harness.Load("\nAB");
  auto lit = [&harness] {
    int dots = 0;
    for (const auto& row : harness.planes.RedPlane)
      for (std::uint8_t byte : row) dots += __builtin_popcount(byte);
    return dots;
  };
  harness.engine->RefreshCaret();  // the cursor's row is the empty first row
  EXPECT_EQ(lit(), 0);
  harness.Type("[Down]");
  EXPECT_GT(lit(), 0);
}

}  // namespace
