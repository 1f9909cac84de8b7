// The entry clipboard and the text clipboard paths through the editor engine.
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"
#include "writer/engine/picture_placing.h"

namespace {

void SelectRange(EditSign& engine, int first, int last) {
  engine.MouseDown(4 + 8 * first + 1, 10);
  engine.MouseMove(4 + 8 * last + 6, 10);
  engine.MouseUp(4 + 8 * last + 6, 10);
}

TEST(EditClipboard, CodesSurviveTheEntryClipboardBetweenWindows) {
  EngineHarness harness;
  harness.Load("A{3001}B");
  harness.engine->SelectAll();
  harness.engine->CopyEntries();
  EXPECT_EQ(harness.engine->SelStart(), 0);  // copying keeps the selection
  EXPECT_EQ(Notation(harness.clipboard.Entries()), "A{3001}B");

  RecordingHost otherHost;
  EditSign other(otherHost, EditShared{harness.settings, harness.planes, harness.clipboard}, harness.folder.Path());
  other.PasteEntries();
  other.PasteEntries();  // the clipboard keeps its content
  EXPECT_EQ(Notation(other.Model().Entries()), "A{3001}BA{3001}B");
  EXPECT_EQ(other.CursorPosition(), 6);
  EXPECT_TRUE(other.Modified());
}

// A one-row picture whose first eight dots are the bits of `dots`.
PictureRecord OneRowPicture(std::uint8_t dots) {
  PictureRecord record{};
  record[0] = kPictureMarker;
  record[1] = 1;
  record[2] = 8;
  record[3] = dots;
  return record;
}

// Loads text, places a picture of dots at its start in slot a and copies the whole message.
void CopyWithPicture(EngineHarness& harness, std::string_view text, std::uint8_t dots) {
  harness.Load(text);
  ASSERT_EQ(PlacePicture(*harness.engine, OneRowPicture(dots)), 0);
  harness.engine->SelectAll();
  harness.engine->CopyEntries();
}

// A picture code names a slot of its own message; pasted where that slot holds
// another picture or none, it must still call the picture that was copied.
TEST(EditClipboard, APastedPictureCodeCallsThePictureThatWasCopied) {
  EngineHarness harness;
  EditSign& first = *harness.engine;
  CopyWithPicture(harness, "ab", 0xF0);
  ASSERT_EQ(Notation(harness.clipboard.Entries()), "{6000}ab");

  first.CursorToBottom();
  first.PasteEntries();  // here slot a still holds the copied picture: the same code
  EXPECT_EQ(Notation(first.Model().Entries()), "{6000}ab{6000}ab");

  RecordingHost otherHost;
  EditSign other(otherHost, EditShared{harness.settings, harness.planes, harness.clipboard}, harness.folder.Path());
  ASSERT_EQ(PlacePicture(other, OneRowPicture(0x0F)), 0);
  other.PasteEntries();
  EXPECT_EQ(Notation(other.Model().Entries()), "{6000}{6001}ab");
  EXPECT_EQ(other.Model().Picture(0), OneRowPicture(0x0F));
  EXPECT_EQ(other.Model().Picture(1), OneRowPicture(0xF0));
  EXPECT_TRUE(other.Model().SlotInUse(1));
  other.PasteEntries();  // the copied picture is here now: no second slot for it
  EXPECT_EQ(Notation(other.Model().Entries()), "{6000}{6001}ab{6001}ab");
  EXPECT_FALSE(other.Model().SlotInUse(2));

  other.Undo();
  other.Undo();  // the first paste and the picture it brought go back together
  EXPECT_EQ(Notation(other.Model().Entries()), "{6000}");
  EXPECT_FALSE(other.Model().SlotInUse(1));
  EXPECT_TRUE(otherHost.messages.empty());
}

TEST(EditClipboard, APastedPictureCodeSurvivesItsSlotBeingReused) {
  EngineHarness harness;
  EditSign& engine = *harness.engine;
  harness.Load("");
  ASSERT_EQ(PlacePicture(engine, OneRowPicture(0xF0)), 0);
  engine.SelectAll();
  engine.CutEntries();  // slot a is free again
  ASSERT_EQ(PlacePicture(engine, OneRowPicture(0x0F)), 0);
  engine.PasteEntries();
  EXPECT_EQ(Notation(engine.Model().Entries()), "{6000}{6001}");
  EXPECT_EQ(engine.Model().Picture(1), OneRowPicture(0xF0));
}

TEST(EditClipboard, APictureCodeWithoutAFreeSlotIsNotPasted) {
  EngineHarness harness;
  CopyWithPicture(harness, "x", 0xF0);

  RecordingHost otherHost;
  EditSign other(otherHost, EditShared{harness.settings, harness.planes, harness.clipboard}, harness.folder.Path());
  for (int slot = 0; slot < kPictureSlots; ++slot) {
    ASSERT_EQ(PlacePicture(other, OneRowPicture(static_cast<std::uint8_t>(slot + 1))), slot);
  }
  const std::string before = Notation(other.Model().Entries());
  other.PasteEntries();
  EXPECT_EQ(Notation(other.Model().Entries()), before + "x");
  EXPECT_EQ(otherHost.messages, std::vector<std::string>{" Images more than 26 files   "});
}

TEST(EditClipboard, CutMovesTheSelectionToTheClipboard) {
  EngineHarness harness;
  harness.Load("ABCDEFG");
  SelectRange(*harness.engine, 2, 4);
  harness.engine->CutEntries();
  EXPECT_EQ(harness.Text(), "ABFG");
  EXPECT_EQ(Notation(harness.clipboard.Entries()), "CDE");
  EXPECT_EQ(harness.engine->CursorPosition(), 2);
  EXPECT_EQ(harness.engine->SelStart(), -1);
  EXPECT_TRUE(harness.engine->Modified());
}

TEST(EditClipboard, WithoutASelectionCopyAndCutDoNothing) {
  EngineHarness harness;
  harness.Load("ABC");
  harness.clipboard.Assign(Entries("old"));
  harness.engine->CopyEntries();
  harness.engine->CutEntries();
  EXPECT_EQ(Notation(harness.clipboard.Entries()), "old");
  EXPECT_EQ(harness.Text(), "ABC");
  EXPECT_FALSE(harness.engine->Modified());
  EXPECT_EQ(harness.engine->SelectionText(), "");
}

TEST(EditClipboard, SelectionTextIsTheTextForm) {
  EngineHarness harness;
  harness.Load("A{3001}B\nC");
  harness.engine->SelectAll();
  EXPECT_EQ(harness.engine->SelectionText(), "AB\nC");
}

TEST(EditClipboard, PastedTextBecomesEntriesAtTheCursor) {
  struct Case {
    const char* name;
    int language;
    std::string text;
    std::string entries;
    std::int32_t cursor;
  };
  const Case cases[] = {
      {"CR LF", 0, "X\r\nY", "[X\nY]", 4},
      {"LF", 0, "X\nY", "[X\nY]", 4},
      {"lone CR", 0, "X\rY", "[X\nY]", 4},
      {"Simplified Chinese pairs", 4, "\xC4\xE3", "[<C4E3>]", 2},
      {"English does not", 0, "\xC4\xE3", "[\xC4\xE3]", 3},
      {"empty text", 0, "", "[]", 1},
  };
  for (const Case& c : cases) {
    EngineHarness harness(c.language);
    harness.Load("[]");
    harness.engine->PlaceCursor(0, 1);
    harness.engine->PasteText(c.text);
    EXPECT_EQ(harness.Text(), c.entries) << c.name;
    EXPECT_EQ(harness.engine->CursorPosition(), c.cursor) << c.name;
    EXPECT_EQ(harness.engine->Modified(), !c.text.empty()) << c.name;
  }
}

TEST(EditClipboard, ThirtyLinesPastedAtTheBottomOfTheViewKeepTheirOrder) {
  EngineHarness harness;
  harness.Load(std::string(9, '\n'));
  EditSign& engine = *harness.engine;
  engine.PlaceCursor(0, 9);  // the bottom row of the view
  std::string text;
  for (int i = 0; i < 30; ++i) text += "L" + std::to_string(10 + i) + "\r\n";
  engine.PasteText(text);
  std::string expected(9, '\n');
  for (int i = 0; i < 30; ++i) expected += "L" + std::to_string(10 + i) + "\n";
  EXPECT_EQ(harness.Text(), expected);
  EXPECT_EQ(engine.CursorPosition(), 9 + 30 * 4);
  EXPECT_EQ(engine.CaretY(), 292);  // the cursor's row is the view's bottom row
  EXPECT_EQ(engine.TopIndex(), engine.RowStarts()[39 - 9]);
}

}  // namespace
