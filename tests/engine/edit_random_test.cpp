// Random keystrokes, clicks, drags, wheel turns and clipboard use keep the engine's state consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/engine/engine_harness.h"
#include "writer/engine/row_layout.h"

namespace {

// Stops at the first broken rule and tags it with the step number, so a failure can be traced to
// one step of the fixed seed. The rules are: the cursor stays within the entries, the top index is
// a row start, and the row starts equal a fresh rebuild. The selection must be ordered, and no
// view cell may reach past 648 or start at y 320 or below.
void ExpectConsistent(EngineHarness& harness, int step) {
  const EditSign& engine = *harness.engine;
  const std::int32_t count = engine.EntryCount();
  ASSERT_GE(engine.TopIndex, 0) << step;
  ASSERT_GE(engine.CursorOffset, 0) << step;
  ASSERT_LE(engine.CursorPosition(), count) << step;
  const auto& starts = engine.RowStarts();
  ASSERT_TRUE(std::binary_search(starts.begin(), starts.end(), engine.TopIndex)) << step;
  // A layout rebuilt from the model alone must equal the engine's own row starts, so an edit that
  // leaves them stale fails here.
  RowLayout fresh;
  fresh.Rebuild(engine.Model(), IsChineseLanguage(harness.settings.Language));
  ASSERT_EQ(starts, fresh.Starts()) << step;
  // A negative SelStart means there is no selection. Otherwise SelEnd must name an existing entry,
  // so it stays below count.
  if (engine.SelStart >= 0) {
    ASSERT_LE(engine.SelStart, engine.SelEnd) << step;
    ASSERT_LT(engine.SelEnd, count) << step;
  }
  for (const ViewCell& cell : engine.ViewBitmap.cells) {
    ASSERT_LT(cell.entryIndex, count) << step;
    ASSERT_LE(cell.x + cell.width, 640 + 8) << step;
    ASSERT_LT(cell.y, 320) << step;
  }
}

TEST(EditRandom, EveryOperationKeepsCursorRowsAndViewConsistent) {
  // Each language setting runs its own 4000 steps, and the layout rebuild follows
  // IsChineseLanguage of that setting.
  for (int language : {0, 4}) {
    EngineHarness harness(language);
    EditSign& engine = *harness.engine;
    // The seed is fixed per language, so a failure repeats at the same step on every run.
    std::mt19937 random(7 + language);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const std::string scripts[] = {"a",       "bc",      "[Enter]", "[BS]",     "[Del]", "[Left]",
                                   "[Right]", "[Up]",    "[Down]",  "[Home]",   "[End]", "[PgUp]",
                                   "[PgDn]",  "[Space]", "[Ins]",   "\xB0\xA1", "\xC4"};
    for (int step = 0; step < 4000; ++step) {
      // pick(20) gives 0 to 19. Actions 0 to 9 (half of all steps) type a script, and each of 10
      // to 19 is one operation taken about once in 20 steps.
      const int action = pick(20);
      if (action < 10) {
        harness.Type(scripts[pick(std::size(scripts))]);
      } else if (action == 10) {
        engine.InsertCode(pick(2) ? "3001" : "6002");
      } else if (action == 11) {
        // Coordinates go up to 699 and 339, past the 640 and 320 bounds checked on view cells, so
        // points outside the drawn area are also tried.
        engine.MouseDown(pick(700), pick(340));
      } else if (action == 12) {
        engine.MouseMove(pick(700), pick(340));
      } else if (action == 13) {
        engine.MouseUp(pick(700), pick(340));
      } else if (action == 14) {
        pick(2) ? engine.WheelDown() : engine.WheelUp();
      } else if (action == 15) {
        pick(2) ? engine.CopyEntries() : engine.CutEntries();
      } else if (action == 16) {
        engine.PasteEntries();
      } else if (action == 17) {
        engine.PasteText(pick(2) ? "xy\r\nz\rw\n" : std::string(90, 'q'));
      } else if (action == 18) {
        // pick(rows + 2) - 1 spans one past each end. For example, with 3 row starts, pick(5)
        // gives 0 to 4, so rows -1 to 3 are asked for.
        engine.GotoRow(pick(static_cast<int>(engine.RowStarts().size()) + 2) - 1);
      } else {
        // SelectAll is chosen one time in three; otherwise bottom and top are chosen with even
        // odds. The second pick is drawn only when the first misses.
        pick(3) == 0 ? engine.SelectAll() : pick(2) ? engine.CursorToBottom() : engine.CursorToTop();
      }
      ExpectConsistent(harness, step);
      // Every 200 steps, starting at step 0, a copy of the model recounts its pictures from
      // scratch. Each slot's flag must then equal the engine's, which catches edits that leave a
      // picture flag stale.
      if (step % 200 == 0) {
        auto copy = std::make_unique<VXM48_SIGN>(engine.Model());
        copy->RecountPictures();
        for (int slot = 0; slot < kPictureSlots; ++slot) {
          ASSERT_EQ(engine.Model().PictureFlag(slot), copy->PictureFlag(slot)) << step;
        }
      }
    }
  }
}

}  // namespace
