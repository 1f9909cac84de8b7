// Random keystrokes, clicks, drags, wheel turns, clipboard use and pictures keep the engine's state consistent,
// keep the caret where the cursor's entry is drawn, and are all taken back by undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "preview/row_layout.h"
#include "tests/support/engine_harness.h"
#include "writer/engine/picture_placing.h"

namespace {

// Where the caret belongs: at the cell of the cursor's entry, or where a typed
// character would go at the end of the message. After End (and operations that
// leave the caret where End put it) it may stand after the last entry of a wrapped row.
void ExpectCaretAtCursor(const EditSign& engine, int step, bool keptAllowed) {
  // Caret coordinates include the 4-dot margin: x runs from 4 to 4 plus the view width, and y from
  // 4 to the top of the last row, 4+32*(rows-1).
  ASSERT_GE(engine.CaretX(), 4) << step;
  ASSERT_LE(engine.CaretX(), 4 + engine.ViewWidth()) << step;
  ASSERT_GE(engine.CaretY(), 4) << step;
  ASSERT_LE(engine.CaretY(), 4 + 32 * (engine.ViewRows() - 1)) << step;
  const auto& cells = engine.ViewBitmap().cells;
  const std::int32_t position = engine.CursorPosition();
  std::array<std::int32_t, 2> expected{4, 4};
  // Cells carry the index of the entry they draw. The cell of the cursor's entry and the cell just
  // before it decide where the caret should stand.
  const auto at = std::find_if(cells.begin(), cells.end(), [&](const ViewCell& c) { return c.entryIndex == position; });
  const auto before =
      std::find_if(cells.begin(), cells.end(), [&](const ViewCell& c) { return c.entryIndex == position - 1; });
  // End keeps the caret after the last entry of a wrapped row, where the entry after it is not.
  const bool kept = keptAllowed && before != cells.end() && before->content != CellContent::LineBreak &&
                    engine.CaretY() == 4 + before->y && engine.CaretX() == 4 + before->x + before->width;
  // The cases are tried in order. A caret that End left just after the previous entry's cell is
  // accepted as it stands; otherwise the caret sits at the cursor entry's cell; otherwise the
  // cursor must be at the message end, past all drawn cells.
  if (kept) {
    expected = {engine.CaretX(), engine.CaretY()};
  } else if (at != cells.end()) {
    expected = {4 + at->x, 4 + at->y};
  } else {
    ASSERT_EQ(position, engine.EntryCount()) << step << ": the cursor's entry is not in the view from "
                                             << engine.TopIndex() << " to " << engine.ViewBitmap().endEntry;
    if (!cells.empty()) {
      const ViewCell& last = cells.back();
      const int right = last.x + last.width;
      // After a final line break, or when one more 8-dot character would pass the view width, the
      // caret goes to the start of the next row. For example, a last cell at x 632 with width 8 in
      // a 640-dot view gives 640+8 > 640. An empty view keeps {4, 4}.
      if (last.content == CellContent::LineBreak || right + 8 > engine.ViewWidth()) {
        expected = {4, 4 + last.y + 32};
      } else {
        expected = {4 + right, 4 + last.y};
      }
    }
  }
  ASSERT_EQ((std::array{engine.CaretX(), engine.CaretY()}), expected) << step;
}

// Checks what every operation must leave true: the top index is a row start, and the stored row
// starts equal a fresh RowLayout rebuild for the same language and width. Any selection must lie
// inside the message, and drawn cells must stay within the view.
void ExpectConsistent(EngineHarness& harness, int step, bool keptAllowed) {
  const EditSign& engine = *harness.engine;
  const std::int32_t count = engine.EntryCount();
  ASSERT_GE(engine.TopIndex(), 0) << step;
  ASSERT_GE(engine.CursorOffset(), 0) << step;
  ASSERT_LE(engine.CursorPosition(), count) << step;
  const auto& starts = engine.RowStarts();
  // binary_search relies on RowStarts being sorted in ascending order.
  ASSERT_TRUE(std::binary_search(starts.begin(), starts.end(), engine.TopIndex())) << step;
  RowLayout fresh;
  fresh.Rebuild(engine.Model(), IsChineseLanguage(harness.settings.Language), engine.ViewWidth());
  ASSERT_EQ(starts, fresh.Starts()) << step;
  if (engine.SelStart() >= 0) {
    ASSERT_LE(engine.SelStart(), engine.SelEnd()) << step;
    ASSERT_LT(engine.SelEnd(), count) << step;
  }
  for (const ViewCell& cell : engine.ViewBitmap().cells) {
    ASSERT_LT(cell.entryIndex, count) << step;
    // A cell may reach up to 8 dots past the view width.
    ASSERT_LE(cell.x + cell.width, engine.ViewWidth() + 8) << step;
    ASSERT_LT(cell.y, 32 * engine.ViewRows()) << step;
  }
  ExpectCaretAtCursor(engine, step, keptAllowed);
}

class RandomEditor {
 public:
  RandomEditor(EngineHarness& harness, unsigned seed) : harness_(harness), random_(seed) {}

  // The result is uniform from 0 to n-1, so n must be at least 1.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // One random operation; with undo, also undo, redo and picture placing.
  void Act(bool undo) {
    EditSign& engine = *harness_.engine;
    static const std::string kScripts[] = {"a",        "bc",       "[Enter]",    "[BS]",     "[Del]",     "[Left]",
                                           "[Right]",  "[Up]",     "[Down]",     "[Home]",   "[End]",     "[PgUp]",
                                           "[PgDn]",   "[Space]",  "[Ins]",      "\xB0\xA1", "\xC4",      "[S-Left]",
                                           "[S-Down]", "[S-PgDn]", "[CS-Right]", "[C-Left]", "[C-Right]", "[S-End]"};
    // Without undo the action is 0 to 19; with it, 20 places a picture, 21 undoes and 22 redoes.
    // Actions 0 to 9 all type a script, so typing makes up half of the plain actions.
    const int action = Pick(undo ? 23 : 20);
    // This is reset on each call so that Ended() speaks only of the latest operation.
    ended_ = false;
    if (action < 10) {
      const std::string& script = kScripts[Pick(std::size(kScripts))];
      harness_.Type(script);
      // These may leave the caret after the last entry of a wrapped row.
      ended_ = script == "[End]" || script == "[S-End]" || script == "[Space]";
    } else if (action == 10) {
      engine.InsertCode(Pick(2) ? "3001" : "6002");
    } else if (action == 11) {
      // Coordinates up to 699 by 339 can fall outside the view, and the mouse code must then
      // ignore them.
      engine.MouseDown(Pick(700), Pick(340));
    } else if (action == 12) {
      engine.MouseMove(Pick(700), Pick(340));
    } else if (action == 13) {
      engine.MouseUp(Pick(700), Pick(340));
    } else if (action == 14) {
      Pick(2) ? engine.WheelDown() : engine.WheelUp();
    } else if (action == 15) {
      Pick(2) ? engine.CopyEntries() : engine.CutEntries();
    } else if (action == 16) {
      engine.PasteEntries();
    } else if (action == 17) {
      // The paste holds either mixed CR LF, CR and LF line ends, or 90 characters, which at 8 dots
      // each is more than one 640-dot row holds.
      engine.PasteText(Pick(2) ? "xy\r\nz\rw\n" : std::string(90, 'q'));
    } else if (action == 18) {
      // The row runs from -1 to one past the last row index, so both out-of-range ends get tried.
      engine.GotoRow(Pick(static_cast<int>(engine.RowStarts().size()) + 2) - 1);
    } else if (action == 19) {
      // One time in three this selects everything; otherwise it jumps to the bottom or the top
      // with even odds.
      Pick(3) == 0 ? engine.SelectAll() : Pick(2) ? engine.CursorToBottom() : engine.CursorToTop();
    } else if (action == 20) {
      PictureRecord record{};
      // Each picture record is filled with one random byte value, so placed pictures differ.
      record.fill(static_cast<std::uint8_t>(Pick(256)));
      PlacePicture(engine, record);
    } else {
      action == 21 ? engine.Undo() : engine.Redo();
    }
  }
  // The last operation may have kept the caret at the end of a row (End, Space).
  bool Ended() const { return ended_; }

 private:
  // The harness must outlive the editor, which keeps only a reference.
  EngineHarness& harness_;
  // The generator is seeded per run, so a failing run repeats the same steps.
  std::mt19937 random_;
  bool ended_ = false;
};

TEST(EditRandom, EveryOperationKeepsCursorRowsViewAndCaretConsistent) {
  struct Run {
    int language;
    int viewWidth;
    int viewRows;
  };
  // Two languages are run in the smallest view, and one run uses a larger view.
  for (const Run run : {Run{0, 640, 10}, Run{4, 640, 10}, Run{0, 872, 13}}) {
    SCOPED_TRACE(run.viewWidth);
    EngineHarness harness(run.language);
    EditSign& engine = *harness.engine;
    engine.SetViewSize(run.viewWidth, run.viewRows);
    RandomEditor editor(harness, 7 + run.language);
    bool kept = false;
    // The first 2000 steps never undo, redo or place pictures; the rest may.
    for (int step = 0; step < 4000; ++step) {
      const std::array caretBefore{engine.CaretX(), engine.CaretY()};
      editor.Act(step >= 2000);
      // The End allowance carries over for as long as later operations leave the caret where it
      // was.
      kept = editor.Ended() || (kept && std::array{engine.CaretX(), engine.CaretY()} == caretBefore);
      ExpectConsistent(harness, step, kept);
      if (step % 200 == 0) {
        // Picture flags kept up during edits must match the flags counted afresh on a copy of the
        // model.
        auto copy = std::make_unique<VXM48_SIGN>(engine.Model());
        copy->RecountPictures();
        for (int slot = 0; slot < kPictureSlots; ++slot) {
          ASSERT_EQ(engine.Model().PictureFlag(slot), copy->PictureFlag(slot)) << step;
        }
      }
    }
  }
}

// A snapshot holds the text plus the picture record and flag of every slot; the defaulted ==
// compares all three.
struct Snapshot {
  std::string entries;
  std::vector<PictureRecord> pictures;
  std::vector<std::int32_t> flags;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const EngineHarness& harness) {
  Snapshot snapshot{harness.Text(), {}, {}};
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    snapshot.pictures.push_back(harness.engine->Model().Picture(slot));
    snapshot.flags.push_back(harness.engine->Model().PictureFlag(slot));
  }
  return snapshot;
}

TEST(EditRandom, UndoingEverythingReturnsTheStartAndRedoingReturnsTheEnd) {
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    EngineHarness harness;
    harness.Load("Start{6000}\nof the message");
    EditSign& engine = *harness.engine;
    engine.RefreshCaret();
    const Snapshot start = Take(harness);
    RandomEditor editor(harness, seed);
    for (int step = 0; step < 700; ++step) editor.Act(true);
    ASSERT_LE(engine.History().Steps(), UndoHistory::kMaxSteps);
    while (engine.CanRedo()) engine.Redo();
    // Redoing first makes the end snapshot the furthest state, whatever undos the random run left
    // pending.
    const Snapshot end = Take(harness);
    while (engine.CanUndo()) engine.Undo();
    EXPECT_TRUE(Take(harness) == start);
    // The start was freshly loaded, so returning to it must clear Modified.
    EXPECT_FALSE(engine.Modified());
    while (engine.CanRedo()) engine.Redo();
    EXPECT_TRUE(Take(harness) == end);
  }
}

}  // namespace
