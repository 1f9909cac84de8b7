// The editor window: file commands, the close query, the status line, the scroll bar and the popup.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <Qt>

#include "model/message_entry.h"
#include "model/message_file.h"
#include "tests/shell/shell_fixture.h"

namespace {

using EditorWindowTest = ShellTest;

TEST_F(EditorWindowTest, SaveOfAnUntitledWindowAsksForAPathAndSaveOfAPathDoesNot) {
  Start();
  // NewWindow opens an untitled editor, so its first save must go through the file dialog.
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  const std::filesystem::path target = folder / "saved.msg";
  // PlanFile queues the path the next file dialog will return.
  prompt.PlanFile(target);
  ASSERT_TRUE(window.FileSaveCommand());
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(prompt.Recorded()[0].kind, RecordedPrompt::Kind::SaveFile);
  // The recorded text is the dialog's filter string.
  EXPECT_EQ(prompt.Recorded()[0].text, "VXM48  Files(*.msg);;ALL  Files(*)");
  EXPECT_EQ(window.Caption(), target.string());
  // The caption holds the full path while FileName keeps only the file's own name.
  EXPECT_EQ(window.Engine().FileName, "saved.msg");
  EXPECT_FALSE(window.Engine().Modified);

  Type(window, "C");
  // Forget clears the record, so an empty record afterwards proves the second save asked nothing.
  prompt.Forget();
  ASSERT_TRUE(window.FileSaveCommand());
  EXPECT_TRUE(prompt.Recorded().empty());
  VXM48_SIGN reloaded;
  ASSERT_TRUE(LoadMessageFile(reloaded, target.string()));
  // Three entries: "AB" from the first save plus "C" typed after it.
  EXPECT_EQ(reloaded.Count(), 3);
}

TEST_F(EditorWindowTest, SaveAsCancelledWritesNothing) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  // No file is planned, so the dialog returns none and the save is abandoned, leaving the caption
  // and the modified mark as they were.
  EXPECT_FALSE(window.FileSaveAsCommand());
  EXPECT_EQ(window.Caption(), "Untitled1");
  EXPECT_TRUE(window.Engine().Modified);
}

TEST_F(EditorWindowTest, FailedSaveIsReportedAndKeepsTheChangesMarked) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  prompt.PlanFile(folder / "no-such-folder" / "x.msg");
  EXPECT_FALSE(window.FileSaveCommand());
  EXPECT_TRUE(window.Engine().Modified);
  ASSERT_EQ(prompt.MessageTexts().size(), 1u);
  // The box says what went wrong, not only that something did.
  const std::string firstLine = "The message could not be saved to " + (folder / "no-such-folder" / "x.msg").string();
  // The first line plus the two characters ".\n" must match exactly; the text ends with the
  // system's own error.
  EXPECT_EQ(prompt.MessageTexts()[0].substr(0, firstLine.size() + 2), firstLine + ".\n");
  EXPECT_TRUE(prompt.MessageTexts()[0].ends_with(": No such file or directory"));
  EXPECT_EQ(window.Caption(), "Untitled1");
}

struct DamagedFileCase {
  const char* name;
  const char* file;
  const char* reason;
};

class OpenDamagedFileTest : public EditorWindowTest, public ::testing::WithParamInterface<DamagedFileCase> {};

TEST_P(OpenDamagedFileTest, RefusalNamesTheReasonAndKeepsTheMessage) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  const std::filesystem::path damaged = std::filesystem::path(PANEL_TEST_DATA) / GetParam().file;
  prompt.PlanFile(damaged);
  // The window was modified, so a save question comes first and is answered No; the refusal is
  // therefore the second message text.
  window.FileOpenCommand();  // the unplanned "save changes" question is answered No
  const std::vector<std::string> texts = prompt.MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "The file " + damaged.string() + " is not a readable message file.\n" + damaged.string() + ": " +
                          GetParam().reason);
  // The typed "A" is still the only entry and still marked modified, so a refused open leaves the
  // window untouched.
  EXPECT_EQ(window.Engine().Model().Count(), 1);
  EXPECT_TRUE(window.Engine().Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenDamagedFileTest,
    ::testing::Values(
        DamagedFileCase{"Magic", "bad_magic.msg", "not a message file (it does not start with \"VXM48\")"},
        DamagedFileCase{"Count", "count_too_large.msg", "entry count 65537 is outside 0..65536"},
        DamagedFileCase{"Entries", "truncated_entries.msg", "the file ends inside the entries"},
        DamagedFileCase{"Picture", "truncated_picture.msg", "the file ends inside the picture of slot a"}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& param) { return std::string(param.param.name); });

struct CloseCase {
  PromptAnswer answer;
  bool closes;
  bool saved;
};

class CloseQueryTest : public EditorWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQueryTest, ModifiedWindowAsksBeforeClosing) {
  const CloseCase& c = GetParam();
  const std::filesystem::path path = folder / "m.msg";
  {
    VXM48_SIGN model;
    // An empty file is saved first, so a reloaded count of 0 means nothing was saved on close and
    // 1 means the typed "A" was.
    ASSERT_TRUE(SaveMessageFile(model, path.string()));
  }
  Start({path.string()});
  TMDIChild& window = *form->ActiveEditor();
  Type(window, "A");
  prompt.PlanAnswer(c.answer);
  form->MdiArea->activeSubWindow()->close();
  // Settle lets the close request and its question run before the assertions.
  Settle();
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(prompt.Recorded()[0].caption, "Warning");
  EXPECT_EQ(prompt.Recorded()[0].text, "Save changes to file: " + path.string());
  EXPECT_EQ(prompt.Recorded()[0].buttons, PromptButtons::YesNoCancel);
  // Only Cancel keeps the window open.
  EXPECT_EQ(form->EditorWindows().empty(), c.closes);
  VXM48_SIGN reloaded;
  ASSERT_TRUE(LoadMessageFile(reloaded, path.string()));
  EXPECT_EQ(reloaded.Count(), c.saved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQueryTest,
                         ::testing::Values(CloseCase{PromptAnswer::Cancel, false, false},
                                           CloseCase{PromptAnswer::Yes, true, true},
                                           CloseCase{PromptAnswer::No, true, false}),
                         [](const auto& test) {
                           switch (test.param.answer) {
                             case PromptAnswer::Yes:
                               return "Yes";
                             case PromptAnswer::No:
                               return "No";
                             // Cancel is the only answer left in the listed values.
                             default:
                               return "Cancel";
                           }
                         });

TEST_F(EditorWindowTest, StatusLineAfterTypingTwoCharacters) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  // The status texts are compared with their trailing padding, so their widths are part of what is
  // checked.
  EXPECT_EQ(window.LineColumnText(), "Line: 1  Col: 2               ");
  EXPECT_EQ(window.TotalsText(), "Total: 2    Total lines: 1            ");
  EXPECT_EQ(window.ModeText(), "| Insert        ");
  // Insert toggles the mode from Insert to Overwrite.
  window.HandleKey(Qt::Key_Insert, "");
  Settle();
  EXPECT_EQ(window.ModeText(), "| Overwrite  ");
}

TEST_F(EditorWindowTest, ScrollBarFollowsTheViewAndMovesIt) {
  Start();
  TMDIChild& window = NewWindow();
  TypeRows(window, 25);
  window.Engine().CursorToTop();
  window.Engine().GotoRow(10);
  Settle();
  // Qt's maximum is the last top row: 25 rows in pages of 10 give top rows 1..16.
  EXPECT_EQ(window.ScrollBar1->minimum(), 1);
  EXPECT_EQ(window.ScrollBar1->maximum(), 16);
  EXPECT_EQ(window.ScrollBar1->pageStep(), 10);
  // GotoRow(10) names the eleventh row; the bar counts rows from 1, so its value is 11.
  EXPECT_EQ(window.ScrollBar1->value(), 11);

  window.ScrollBar1->setValue(16);
  Settle();
  // Moving the bar to 16 puts row index 15 at the top, the same 1-based to 0-based shift.
  EXPECT_EQ(window.Engine().TopIndex, window.Engine().RowStarts()[15]);
}

TEST_F(EditorWindowTest, PopupOpensOnlyInsideTheView) {
  Start();
  TMDIChild& window = NewWindow();
  EXPECT_FALSE(window.PopupAt(660, 100));
  EXPECT_FALSE(window.PopupAt(100, 350));
  EXPECT_TRUE(window.PopupAt(100, 100));
  // The menu is hidden again so it does not stay open after the test.
  window.PopupMenu->hide();
}

TEST_F(EditorWindowTest, ItalianFromTheEditorWindowSwitchesItsMenusAndSavesTheLanguage) {
  Start();
  TMDIChild& window = NewWindow();
  window.LanguageItemClick(1);
  EXPECT_EQ(window.MenuSetNumber(), 4);
  const std::vector<std::uint8_t> file = ReadBytes(folder / "setup.ini");
  // setup.ini is 40 bytes, and byte 36 holds the chosen language, 1 here.
  ASSERT_EQ(file.size(), 40u);
  EXPECT_EQ(file[36], 1);
  EXPECT_EQ(form->menuBar()->actions().front()->text().toStdString(), "&File");
  // The File menu keeps its English caption while the Edit menu turns Italian.
  EXPECT_EQ(form->menuBar()->actions()[1]->text().toStdString(), "&Modifica");
}

TEST_F(EditorWindowTest, InsertDialogsReachTheCurrentEditor) {
  Start();
  TMDIChild& window = NewWindow();
  form->InsertIntoCurrentEditor(3002);
  ASSERT_EQ(window.Engine().EntryCount(), 1);
  // The inserted entry keeps the code number passed in.
  EXPECT_EQ(CodeNumberOf(window.Engine().Model().Entry(0)), 3002);
}

TEST_F(EditorWindowTest, TextClipboardRoundTripKeepsLineBreaks) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  window.HandleKey(Qt::Key_Return, "\r");
  Type(window, "B");
  window.Engine().SelectAll();
  window.CopyTextCommand();
  TMDIChild& other = NewWindow();
  other.PasteTextCommand();
  ASSERT_EQ(other.Engine().EntryCount(), 3);
  // "A", the break and "B" make three entries, and the middle one stays a line break after the
  // paste.
  EXPECT_EQ(other.Engine().Model().Entry(1).kind, static_cast<std::uint8_t>(EntryKind::LineBreak));
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, KeyboardHookTypesPlainKeysButLeavesAltKeysToTheMenus) {
  Start();
  TMDIChild& window = NewWindow();
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
  QApplication::sendEvent(&window, &plain);
  QKeyEvent withAlt(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, "p");
  // The Alt+P press is left to the menus, so only the plain P becomes an entry.
  QApplication::sendEvent(&window, &withAlt);
  ASSERT_EQ(window.Engine().EntryCount(), 1);
  EXPECT_EQ(window.Engine().Model().Entry(0).content[0], 'p');
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, InputMethodTextBecomesDoubleByteCharactersInChinese) {
  state.settings.Language = 4;
  // The language is saved before Start so the shell opens in it.
  ASSERT_TRUE(SaveSettings(state.settings, folder.Path()));
  Start();
  TMDIChild& window = NewWindow();
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("中文"));
  QApplication::sendEvent(&window, &composed);
  // Each of the two committed characters becomes one double-byte entry.
  ASSERT_EQ(window.Engine().EntryCount(), 2);
  const MessageEntry& first = window.Engine().Model().Entry(0);
  EXPECT_EQ(first.kind, static_cast<std::uint8_t>(EntryKind::DoubleByte));
  EXPECT_EQ(first.content[0], 0xD6);  // 中 in GB2312
  EXPECT_EQ(first.content[1], 0xD0);
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, NewSignSizeRebuildsThePreviewOnTheNextTick) {
  state.settings.SignHeight = 16;
  state.settings.SignWidth = 96;
  ASSERT_TRUE(SaveSettings(state.settings, folder.Path()));
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  // A copy of the planes is taken before the size changes so the rebuild can be compared against
  // it.
  const PreviewPlanes wide = state.planes;
  state.settings.SignHeight = 7;
  state.settings.SignWidth = 60;
  state.SignSizeChanged = true;
  // Calling the timer handler stands in for its next tick: it clears the flag and rebuilds the
  // planes for 60 by 7.
  window.Timer2Timer();
  EXPECT_FALSE(state.SignSizeChanged);
  EXPECT_NE(state.planes.RedPlane, wide.RedPlane);
}

}  // namespace
