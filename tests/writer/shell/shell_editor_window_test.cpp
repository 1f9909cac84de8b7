// The editor window: file commands, the close query, the status line, the scroll bar and the popup.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <Qt>

#include "model/message_entry.h"
#include "model/message_file.h"
#include "tests/writer/shell/shell_fixture.h"

namespace {

using EditorWindowTest = ShellTest;

TEST_F(EditorWindowTest, SaveOfAnUntitledWindowAsksForAPathAndSaveOfAPathDoesNot) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  const std::filesystem::path target = folder / "saved.msg";
  // The planned path answers the save dialog that the untitled window opens.
  prompt.PlanFile(target);
  ASSERT_TRUE(window.FileSaveCommand());
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(prompt.Recorded()[0].kind, RecordedPrompt::Kind::SaveFile);
  // The recorded text of a file prompt is its filter string.
  EXPECT_EQ(prompt.Recorded()[0].text, "VXM48  Files(*.msg);;ALL  Files(*)");
  EXPECT_EQ(window.Caption(), target.string());
  EXPECT_EQ(window.Engine().FileName(), "saved.msg");
  EXPECT_FALSE(window.Engine().Modified());

  Type(window, "C");
  prompt.Forget();
  // The window now has a path, so the second save writes straight to it and records no prompt.
  ASSERT_TRUE(window.FileSaveCommand());
  EXPECT_TRUE(prompt.Recorded().empty());
  VXM48_SIGN reloaded;
  ASSERT_TRUE(LoadMessageFile(reloaded, target.string()));
  // Three entries are "AB" plus "C", which shows that the second save wrote the latest message.
  EXPECT_EQ(reloaded.Count(), 3);
}

TEST_F(EditorWindowTest, SaveAsCancelledWritesNothing) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  // No file is planned, so the save dialog comes back cancelled and the command reports false.
  EXPECT_FALSE(window.FileSaveAsCommand());
  EXPECT_EQ(window.Caption(), "Untitled1");
  EXPECT_TRUE(window.Engine().Modified());
}

TEST_F(EditorWindowTest, FailedSaveIsReportedAndKeepsTheChangesMarked) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  // The folder does not exist, so writing the file fails.
  prompt.PlanFile(folder / "no-such-folder" / "x.msg");
  EXPECT_FALSE(window.FileSaveCommand());
  EXPECT_TRUE(window.Engine().Modified());
  ASSERT_EQ(prompt.MessageTexts().size(), 1u);
  // The box says what went wrong, not only that something did.
  const std::string firstLine = "The message could not be saved to " + (folder / "no-such-folder" / "x.msg").string();
  // The first line ends with ".\n", which is two characters. Taking firstLine.size() + 2
  // characters therefore compares the whole first line and its break.
  EXPECT_EQ(prompt.MessageTexts()[0].substr(0, firstLine.size() + 2), firstLine + ".\n");
  // The system's error text ends the message.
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
  window.FileOpenCommand();  // the unplanned "save changes" question is answered No
  const std::vector<std::string> texts = prompt.MessageTexts();
  // The first message is the save-changes question and the second is the refusal.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], "The file " + damaged.string() + " is not a readable message file.\n" + damaged.string() + ": " +
                          GetParam().reason);
  // The typed "A" is still the only entry, so the refused file replaced nothing.
  EXPECT_EQ(window.Engine().Model().Count(), 1);
  EXPECT_TRUE(window.Engine().Modified());
}

// The lambda names each instance after its case, giving names such as
// Files/OpenDamagedFileTest.RefusalNamesTheReasonAndKeepsTheMessage/Magic.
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
  // An empty message is saved first so that the window has a path. Reloading that path afterwards
  // shows whether the close saved anything.
  const std::filesystem::path path = folder / "m.msg";
  {
    VXM48_SIGN model;
    ASSERT_TRUE(SaveMessageFile(model, path.string()));
  }
  Start({path.string()});
  TMDIChild& window = *form->ActiveEditor();
  Type(window, "A");
  prompt.PlanAnswer(c.answer);
  // Closing the subwindow runs the window's close query, which asks the planned question.
  form->MdiArea->activeSubWindow()->close();
  Settle();
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_EQ(prompt.Recorded()[0].caption, "Warning");
  EXPECT_EQ(prompt.Recorded()[0].text, "Save changes to file: " + path.string());
  EXPECT_EQ(prompt.Recorded()[0].buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(form->EditorWindows().empty(), c.closes);
  VXM48_SIGN reloaded;
  ASSERT_TRUE(LoadMessageFile(reloaded, path.string()));
  // After Yes the file holds the typed "A". Otherwise it still holds the empty message saved
  // above.
  EXPECT_EQ(reloaded.Count(), c.saved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseQueryTest,
                         ::testing::Values(CloseCase{PromptAnswer::Cancel, false, false},
                                           CloseCase{PromptAnswer::Yes, true, true},
                                           CloseCase{PromptAnswer::No, true, false}),
                         [](const auto& test) {
                           // gtest needs instance names made of letters, digits and underscores.
                           // The default branch covers Cancel.
                           switch (test.param.answer) {
                             case PromptAnswer::Yes:
                               return "Yes";
                             case PromptAnswer::No:
                               return "No";
                             default:
                               return "Cancel";
                           }
                         });

TEST_F(EditorWindowTest, StatusLineAfterTypingTwoCharacters) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  // The trailing spaces are part of each status text and are compared too.
  EXPECT_EQ(window.LineColumnText(), "Line: 1  Col: 2               ");
  EXPECT_EQ(window.TotalsText(), "Total: 2    Total lines: 1            ");
  EXPECT_EQ(window.ModeText(), "| Insert        ");
  // Insert toggles between insert and overwrite. Settle lets the status line catch up.
  window.HandleKey(Qt::Key_Insert, "");
  Settle();
  EXPECT_EQ(window.ModeText(), "| Overwrite  ");
}

TEST_F(EditorWindowTest, AChangedMessageIsMarkedInTheCaptionAndTheStatusLine) {
  Start();
  TMDIChild& window = NewWindow();
  auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->isWindowModified());
  EXPECT_EQ(window.ModifiedText(), "");
  Type(window, "A");
  EXPECT_TRUE(frame->isWindowModified());
  // "[*]" is Qt's placeholder for where the modified mark appears in the title. Caption gives the
  // bare name without it.
  EXPECT_EQ(frame->windowTitle(), "Untitled1[*]");
  EXPECT_EQ(window.ModifiedText(), "Modified");
  EXPECT_EQ(window.Caption(), "Untitled1");

  const std::string path = (folder / "m.msg").string();
  prompt.PlanFile(path);
  ASSERT_TRUE(window.FileSaveCommand());
  EXPECT_FALSE(frame->isWindowModified());
  EXPECT_EQ(window.ModifiedText(), "");
  EXPECT_EQ(window.Caption(), path);

  // The mark follows whether the message differs from the saved one. Undo away from the save sets
  // it, and Redo back to the save clears it.
  window.Engine().Undo();  // back from the saved message
  Settle();
  EXPECT_TRUE(frame->isWindowModified());
  window.Engine().Redo();  // and to it again
  Settle();
  EXPECT_FALSE(frame->isWindowModified());

  Type(window, "B");
  prompt.PlanAnswer(PromptAnswer::Cancel);
  frame->close();
  // back() is the latest message, the question asked by this close.
  EXPECT_EQ(prompt.MessageTexts().back(), "Save changes to file: " + path);
}

TEST_F(EditorWindowTest, StatusTextsStayApartAtAnyValue) {
  const std::filesystem::path path = folder / "long.msg";
  {
    VXM48_SIGN model;
    // 59436 entries make the totals long enough to reach five and three digits.
    for (int i = 0; i < 59436; ++i) model.AppendEntry(MakeCharacterEntry('a'));
    ASSERT_TRUE(SaveMessageFile(model, path.string()));
  }
  Start();
  TMDIChild& window = NewWindow();
  // The smallest window leaves the least room between the status texts.
  window.resize(kEditorClientWidth, kEditorClientHeight);  // the smallest window
  // The fourth left is compared with itself, so this pins only the count and the first three
  // positions.
  EXPECT_EQ(window.StatusTextLefts(), (std::vector<int>{10, 125, 560, window.StatusTextLefts()[3]}));
  ASSERT_TRUE(window.LoadFromPath(path.string()));
  // Column 69 counted from zero shows as "Col: 70", because the status line counts from one.
  window.Engine().PlaceCursor(0, 69);
  window.HandleKey(Qt::Key_Insert, "");
  Type(window, "B");  // overwritten: changed, and the widest mode text
  EXPECT_EQ(window.LineColumnText(), "Line: 1  Col: 70               ");
  EXPECT_EQ(window.TotalsText(), "Total: 59436    Total lines: 743            ");
  const QFontMetrics metrics(window.font());
  const std::vector<std::string> texts{window.LineColumnText(), window.TotalsText(), window.ModeText(),
                                       window.ModifiedText()};
  const std::vector<int> lefts = window.StatusTextLefts();
  ASSERT_EQ(lefts.size(), texts.size());
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    // The padding is trailing, so the text is trimmed before it is measured. The next text must
    // start at least two spaces' width after it.
    const int end = lefts[i] + metrics.horizontalAdvance(QString::fromStdString(texts[i]).trimmed());
    EXPECT_GE(lefts[i + 1] - end, metrics.horizontalAdvance("  ")) << texts[i] << " runs into " << texts[i + 1];
  }
  // The last text is measured whole and must end 8 dots inside the window's right edge.
  const int last = lefts.back() + metrics.horizontalAdvance(QString::fromStdString(texts.back()));
  EXPECT_LE(last, window.width() - 8);  // inside the status frame
}

TEST_F(EditorWindowTest, ScrollBarFollowsTheViewAndMovesIt) {
  Start();
  TMDIChild& window = NewWindow();
  TypeRows(window, 25);
  window.Engine().CursorToTop();
  // The bar's values are one-based rows. The value 11 below means the row at index 10 is on top.
  window.Engine().GotoRow(10);
  Settle();
  // Qt's maximum is the last top row: 25 rows in pages of 10 give top rows 1..16.
  EXPECT_EQ(window.RowScrollBar->minimum(), 1);
  EXPECT_EQ(window.RowScrollBar->maximum(), 16);
  EXPECT_EQ(window.RowScrollBar->pageStep(), 10);
  EXPECT_EQ(window.RowScrollBar->value(), 11);

  window.RowScrollBar->setValue(16);
  Settle();
  // The value 16 puts the row at index 15 on top, which is the same one-based to zero-based shift.
  EXPECT_EQ(window.Engine().TopIndex(), window.Engine().RowStarts()[15]);
}

// The title is matched including its "&" mnemonic. Null is returned when no top-level action
// matches.
QMenu* MenuTitled(QMenuBar& bar, const QString& title) {
  for (QAction* action : bar.actions()) {
    if (action->text() == title) return action->menu();
  }
  return nullptr;
}

// The window list items of a menu as "caption" or "[caption]" for the checked one, after it is about to show.
std::vector<std::string> WindowList(QMenu& menu) {
  // Emitting aboutToShow directly makes the menu refresh its window list without popping it up.
  emit menu.aboutToShow();
  std::vector<std::string> items;
  for (QAction* action : menu.actions()) {
    // Only checkable actions are window entries, so the menu's other items are skipped.
    if (!action->isCheckable()) continue;
    const std::string text = action->text().toStdString();
    items.push_back(action->isChecked() ? "[" + text + "]" : text);
  }
  return items;
}

TEST_F(EditorWindowTest, TheWindowMenuListsTheOpenWindowsWithTheActiveOneChecked) {
  Start();
  NewWindow();
  // Only the second window is typed in, so only its list entry carries "*".
  Type(NewWindow(), "A");
  NewWindow();
  QMenu* menu = MenuTitled(*form->menuBar(), "&Window");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(WindowList(*menu), (std::vector<std::string>{"&1 Untitled1", "&2 Untitled2*", "[&3 Untitled3]"}));
  EXPECT_EQ(WindowList(*menu).size(), 3u);  // shown again, listed once

  for (QAction* action : menu->actions()) {
    // Triggering a window entry activates that window.
    if (action->text() == "&1 Untitled1") action->trigger();
  }
  Settle();
  EXPECT_EQ(form->ActiveEditor()->Caption(), "Untitled1");
  menu = MenuTitled(*form->menuBar(), "&Window");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(WindowList(*menu), (std::vector<std::string>{"[&1 Untitled1]", "&2 Untitled2*", "&3 Untitled3"}));

  form->ActiveEditor()->LanguageItemClick(4);  // every menu set has the list
  menu = MenuTitled(*form->menuBar(), "窗口(&W)");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(WindowList(*menu).size(), 3u);
}

TEST_F(EditorWindowTest, UndoAndRedoAreInThePopupMenu) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  // Undo and Redo must be the popup's first two actions, in that order.
  const QList<QAction*> items = window.PopupMenu->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Undo");
  EXPECT_EQ(items[1]->text(), "Redo");
  items[0]->trigger();
  EXPECT_EQ(window.Engine().EntryCount(), 0);
  items[1]->trigger();
  EXPECT_EQ(window.Engine().EntryCount(), 2);
}

TEST_F(EditorWindowTest, TheViewGrowsWithItsWindowAndWhatIsBelowItMovesDown) {
  Start();
  TMDIChild& window = NewWindow();
  const QSize smallest = window.size();
  // 200 dots wider, three rows and 4 dots taller.
  window.resize(smallest + QSize(200, 100));
  QResizeEvent grown(window.size(), smallest);
  QApplication::sendEvent(&window, &grown);
  // The 200 extra dots give 105 columns of 8 dots. The 100 extra dots give three rows of 32 dots
  // with 4 left over, so the view gains 3 rows and what is below it moves 96 dots, not 100.
  EXPECT_EQ(window.Engine().ViewWidth(), 840);
  EXPECT_EQ(window.Engine().ViewRows(), 13);
  EXPECT_EQ(window.Layout().ShiftDown(), 96);
  // The scroll bar keeps its place and grows by the same 96 dots.
  EXPECT_EQ(window.RowScrollBar->geometry(), QRect(854, 3, 18, 323 + 96));
  EXPECT_TRUE(window.PopupAt(850, 400));  // inside the grown view
  window.PopupMenu->hide();
  EXPECT_FALSE(window.PopupAt(850, 430));  // the preview, moved down under it

  Type(window, std::string(104, 'A'));  // 105 columns of 8 dots make a row
  Settle();
  EXPECT_EQ(window.LineColumnText(), "Line: 1  Col: 104               ");
  TypeRows(window, 20);
  Settle();
  // A page of the scroll bar is as tall as the view, now 13 rows.
  EXPECT_EQ(window.RowScrollBar->pageStep(), 13);
}

TEST_F(EditorWindowTest, PopupOpensOnlyInsideTheView) {
  Start();
  TMDIChild& window = NewWindow();
  // These points are right of the view, below it on the preview, and inside it. Only the last one
  // opens the popup.
  EXPECT_FALSE(window.PopupAt(660, 100));
  EXPECT_FALSE(window.PopupAt(100, 350));
  EXPECT_TRUE(window.PopupAt(100, 100));
  window.PopupMenu->hide();
}

TEST_F(EditorWindowTest, ItalianFromTheEditorWindowSwitchesItsMenusAndSavesTheLanguage) {
  Start();
  TMDIChild& window = NewWindow();
  // Italian is menu set 4. The choice is written to setup.ini at once, as byte 36 of its 40 bytes.
  window.LanguageItemClick(1);
  EXPECT_EQ(window.MenuSetNumber(), 4);
  const std::vector<std::uint8_t> file = ReadBytes(folder / "setup.ini");
  ASSERT_EQ(file.size(), 40u);
  EXPECT_EQ(file[36], 1);
  EXPECT_EQ(form->menuBar()->actions().front()->text().toStdString(), "&File");
  EXPECT_EQ(form->menuBar()->actions()[1]->text().toStdString(), "&Modifica");
}

TEST_F(EditorWindowTest, InsertDialogsReachTheCurrentEditor) {
  Start();
  TMDIChild& window = NewWindow();
  // The code number goes to the active editor as a single entry.
  form->InsertIntoCurrentEditor(3002);
  ASSERT_EQ(window.Engine().EntryCount(), 1);
  EXPECT_EQ(CodeNumberOf(window.Engine().Model().Entry(0)), 3002);
}

TEST_F(EditorWindowTest, TextClipboardRoundTripKeepsLineBreaks) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  // Return adds a line-break entry, so the copy holds A, a break and B, and the pasted copy keeps
  // the break as its middle entry.
  window.HandleKey(Qt::Key_Return, "\r");
  Type(window, "B");
  window.Engine().SelectAll();
  window.CopyTextCommand();
  TMDIChild& other = NewWindow();
  other.PasteTextCommand();
  ASSERT_EQ(other.Engine().EntryCount(), 3);
  EXPECT_EQ(other.Engine().Model().Entry(1).kind, static_cast<std::uint8_t>(EntryKind::LineBreak));
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, KeyboardHookTypesPlainKeysButLeavesAltKeysToTheMenus) {
  Start();
  TMDIChild& window = NewWindow();
  QKeyEvent plain(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
  QApplication::sendEvent(&window, &plain);
  // Alt+P is left to the menus, so only the plain key becomes an entry.
  QKeyEvent withAlt(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, "p");
  QApplication::sendEvent(&window, &withAlt);
  ASSERT_EQ(window.Engine().EntryCount(), 1);
  EXPECT_EQ(window.Engine().Model().Entry(0).content[0], 'p');
}

TEST_F(EditorWindowTest, ShiftAndCtrlReachTheEngineThroughTheKeyboardHook) {
  Start();
  TMDIChild& window = NewWindow();
  window.Engine().PasteText("one two");
  window.Engine().CursorToTop();
  // Shift+Ctrl+Right selects by word. The cursor stops at 4, after "one ", while the selection
  // ends at 3 without the space.
  QKeyEvent wordSelect(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
  QApplication::sendEvent(&window, &wordSelect);
  EXPECT_EQ(window.Engine().CursorPosition(), 4);
  EXPECT_EQ((std::array{window.Engine().SelStart(), window.Engine().SelEnd()}), (std::array{0, 3}));
}

}  // namespace

namespace {

TEST_F(EditorWindowTest, InputMethodTextBecomesDoubleByteCharactersInChinese) {
  // The language is saved before Start because the settings are read when the program starts.
  state.settings.Language = 4;
  ASSERT_TRUE(SaveSettings(state.settings, folder.Path()));
  Start();
  TMDIChild& window = NewWindow();
  QInputMethodEvent composed;
  composed.setCommitString(QString::fromUtf8("中文"));
  QApplication::sendEvent(&window, &composed);
  // Each of the two composed characters becomes one double-byte entry.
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
  // A copy of the planes taken before the size changes, for comparison after the rebuild.
  const PreviewPlanes wide = state.planes;
  state.settings.SignHeight = 7;
  state.settings.SignWidth = 60;
  // RefreshPreview picks up the flag, clears it and rebuilds the planes at the new size.
  state.SignSizeChanged = true;
  window.RefreshPreview();
  EXPECT_FALSE(state.SignSizeChanged);
  EXPECT_NE(state.planes.RedPlane, wide.RedPlane);
}

}  // namespace
