// The editor window beyond the first pass: both clipboards on Cut Text, undo and standard shortcuts in every
// menu set, the scroll bar's range, each window's own preview, edits kept through Open, Save As's suffix, About.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <map>

#include "model/message_file.h"
#include "preview/preview.h"
#include "tests/writer/shell/shell_fixture.h"
#include "ui/command_builder.h"
#include "ui/dialog_centring.h"
#include "ui/qt_prompt.h"
#include "writer/shell/dialogs/t_about_box.h"
#include "writer/shell/menus/writer_commands.h"

namespace {

class EditingTest : public ShellTest {
 protected:
  static std::string Text(TMDIChild& window) {
    std::string text;
    for (const MessageEntry& entry : window.Engine().Model().Entries()) text += static_cast<char>(entry.content[0]);
    return text;
  }
  // The menu bar's action with this shortcut, or none.
  QAction* ActionOf(const char* shortcut) const {
    for (QAction* title : form->menuBar()->actions()) {
      if (title->menu() == nullptr) continue;
      for (QAction* item : title->menu()->actions()) {
        if (item->shortcut() == QKeySequence(shortcut)) return item;
      }
    }
    return nullptr;
  }
};

TEST_F(EditingTest, CutTextFillsBothClipboardsThenDeletes) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "ABC");
  window.Engine().Select(1, 2);
  window.CutTextCommand();
  EXPECT_EQ(Text(window), "A");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "BC");
  ASSERT_EQ(state.entryClipboard.Entries().size(), 2u);
  EXPECT_EQ(state.entryClipboard.Entries()[0], MakeCharacterEntry('B'));
  window.Engine().PasteEntries();
  EXPECT_EQ(Text(window), "ABC");
}

TEST_F(EditingTest, UndoAndRedoRunFromTheEditMenuAndItsShortcuts) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  QAction* undo = ActionOf("Ctrl+Z");
  QAction* redo = ActionOf("Ctrl+Y");
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_EQ(undo->text().toStdString(), "&Undo");
  undo->trigger();
  EXPECT_EQ(Text(window), "");
  EXPECT_FALSE(window.Engine().Modified());
  redo->trigger();
  EXPECT_EQ(Text(window), "AB");
  EXPECT_TRUE(window.Engine().Modified());
}

TEST_F(EditingTest, EveryEditorMenuSetHasUndoRedoAndTheStandardShortcutsWhereTheyAreFree) {
  const std::map<MenuCommand, std::string> wanted{
      {MenuCommand::Undo, "Ctrl+Z"},        {MenuCommand::Redo, "Ctrl+Y"},       {MenuCommand::SelectAll, "Ctrl+A"},
      {MenuCommand::CopyEntries, "Ctrl+C"}, {MenuCommand::CutEntries, "Ctrl+X"}, {MenuCommand::PasteEntries, "Ctrl+V"}};
  for (int set = 1; set <= 4; ++set) {
    SCOPED_TRACE(set);
    std::map<MenuCommand, std::string> found;
    std::map<std::string, int> uses;
    for (const WriterMenuLine& line : EditorMenu().lines) {
      if (line.kind != MenuLineKind::Command || (line.sets & SetBit(set)) == 0) continue;
      const std::string_view shortcut = FindCommand(WriterCommands(), line.key)->shortcuts[set - 1];
      if (shortcut.empty()) continue;
      found[line.key.id] = std::string(shortcut);
      ++uses[std::string(shortcut)];
    }
    for (const auto& [shortcut, count] : uses) EXPECT_EQ(count, 1) << shortcut;
    for (const auto& [command, shortcut] : wanted) {
      // Italian Ctrl+A opens a file, as its menu has always had it.
      if (set == 4 && command == MenuCommand::SelectAll) {
        EXPECT_FALSE(found.contains(command));
        EXPECT_EQ(found[MenuCommand::FileOpen], "Ctrl+A");
        continue;
      }
      EXPECT_EQ(found[command], shortcut);
    }
  }
}

TEST_F(EditingTest, TheScrollBarFollowsPageDownPastTheLastFullPage) {
  Start();
  TMDIChild& window = NewWindow();
  TypeRows(window, 25);
  window.Engine().CursorToTop();
  window.HandleKey(Qt::Key_PageDown, "");
  window.HandleKey(Qt::Key_PageDown, "");  // row 20 on top, past the last full page (rows 16 to 25)
  Settle();
  EXPECT_EQ(window.Engine().TopIndex(), window.Engine().RowStarts()[20]);
  EXPECT_EQ(window.RowScrollBar->value(), 21);
  EXPECT_EQ(window.RowScrollBar->maximum(), 21);
}

TEST_F(EditingTest, TheScrollBarThumbFillsTheTrackForAMessageThatFits) {
  Start();
  TMDIChild& window = NewWindow();
  TypeRows(window, 3);
  Settle();
  EXPECT_EQ(window.RowScrollBar->minimum(), 1);
  EXPECT_EQ(window.RowScrollBar->maximum(), 1);  // nothing to scroll: one click moves no row out of view
  EXPECT_EQ(window.RowScrollBar->pageStep(), 3);
}

TEST_F(EditingTest, EachWindowPaintsItsOwnPreview) {
  Start();
  form->show();
  TMDIChild& first = NewWindow();
  Type(first, "AAAA");
  TMDIChild& second = NewWindow();
  Type(second, "B");
  PreviewPlanes ownPlanes;
  BuildPreview(first.Engine().Model(), 0, first.Engine().EntryCount(), state.settings, ownPlanes);
  ASSERT_NE(state.planes.RedPlane, ownPlanes.RedPlane);  // the shared planes show the second window
  // The second window closes; the first one's next paint shows its own row again.
  second.CloseWithoutAsking();
  form->MdiArea->activeSubWindow()->close();
  Settle();
  first.repaint();
  EXPECT_EQ(state.planes.RedPlane, ownPlanes.RedPlane);
}

TEST_F(EditingTest, OpenKeepsTheEditsUntilAFileReplacesThem) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  // "No", then the open dialog cancelled: the edits and their mark stay, so closing still asks.
  prompt.PlanAnswer(PromptAnswer::No);
  window.FileOpenCommand();
  EXPECT_EQ(Text(window), "AB");
  EXPECT_TRUE(window.Engine().Modified());
  // "Yes", then the save dialog cancelled: the Open stops before its dialog.
  prompt.Forget();
  prompt.PlanAnswer(PromptAnswer::Yes);
  window.FileOpenCommand();
  ASSERT_EQ(prompt.Recorded().size(), 2u);
  EXPECT_EQ(prompt.Recorded()[1].kind, RecordedPrompt::Kind::SaveFile);
  EXPECT_TRUE(window.Engine().Modified());
  // "No", then a file: it replaces the edits, which are no longer marked.
  const std::filesystem::path path = folder / "other.msg";
  auto other = std::make_unique<VXM48_SIGN>();
  other->AppendEntry(MakeCharacterEntry('Z'));
  ASSERT_TRUE(SaveMessageFile(*other, path));
  prompt.Forget();
  prompt.PlanAnswer(PromptAnswer::No);
  prompt.PlanFile(path);
  window.FileOpenCommand();
  EXPECT_EQ(Text(window), "Z");
  EXPECT_FALSE(window.Engine().Modified());
  EXPECT_EQ(window.FilePath(), path.string());
}

TEST_F(EditingTest, OpenStopsWhenTheSaveFails) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "AB");
  prompt.PlanAnswer(PromptAnswer::Yes);
  prompt.PlanFile(folder / "no-such-folder" / "x.msg");
  window.FileOpenCommand();
  for (const RecordedPrompt& recorded : prompt.Recorded()) EXPECT_NE(recorded.kind, RecordedPrompt::Kind::OpenFile);
  EXPECT_EQ(Text(window), "AB");
  EXPECT_TRUE(window.Engine().Modified());
}

TEST_F(EditingTest, SaveAsAddsTheMessageSuffix) {
  Start();
  TMDIChild& window = NewWindow();
  Type(window, "A");
  window.FileSaveAsCommand();
  ASSERT_EQ(prompt.Recorded().size(), 1u);
  EXPECT_TRUE(prompt.Recorded()[0].file.confirmOverwrite);
  // The save dialog adds its filter's extension to a name typed without one.
  EXPECT_EQ(DefaultSuffixOf(prompt.Recorded()[0].file.filter), "msg");
}

TEST(DefaultSuffix, IsTheFirstPatternsExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"VXM48  Files(*.msg);;ALL  Files(*)", "msg"},
      {"Message File(*.msg)", "msg"},
      {"Pictures (*.png *.jpg)", "png"},
      {"ALL  Files(*)", ""},
      {"Odd (*.m?g)", ""},
  };
  for (const auto& [filter, suffix] : cases) EXPECT_EQ(DefaultSuffixOf(filter), suffix) << filter;
}

TEST_F(EditingTest, AFirstStartShowsASevenBySixtySign) {
  Start();  // no setup.ini in the program folder
  EXPECT_EQ(state.settings.SignHeight, 7);
  EXPECT_EQ(state.settings.SignWidth, 60);
  TMDIChild& window = NewWindow();
  Type(window, "A");
  int lit = 0;
  for (int column = 0; column < 60; ++column) lit += state.planes.RedPlane.Lit(3, column) ? 1 : 0;
  EXPECT_GT(lit, 0);
}

TEST_F(EditingTest, AboutShowsTheBoxFromBothMenus) {
  Start();
  std::vector<std::string> shown;
  const auto closeWhenShown = [&shown] {
    QTimer::singleShot(0, [&shown] {
      if (auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget())) {
        shown.push_back(box->ProductName->text().toStdString() + " | " + box->Version->text().toStdString());
        box->accept();
      }
    });
  };
  closeWhenShown();
  form->ShowAbout();
  TMDIChild& window = NewWindow();
  closeWhenShown();
  window.RunCommand({MenuCommand::About});
  EXPECT_EQ(shown, (std::vector<std::string>{"Panel Writer | VER 5.01C     2002-09-18",
                                             "Panel Writer | VER 5.01C     2002-09-18"}));
}

TEST_F(EditingTest, DialogsAreCentredOnTheMainWindow) {
  Start();
  const DialogCentring centring;
  form->setGeometry(40, 30, 800, 600);
  form->show();
  QMessageBox box(QMessageBox::Warning, "Warning", "Save changes to file: Untitled1",
                  QMessageBox::Yes | QMessageBox::No, form.get());
  QFileDialog files(form.get(), "", folder.Path().string().c_str(), "VXM48 files (*.msg);;ALL Files  (*)");
  for (QDialog* dialog : std::initializer_list<QDialog*>{&box, &files}) {
    // Left where Qt's own placement would not move it: only the centring puts it in the middle.
    dialog->move(0, 0);
    dialog->show();
    Settle();
    const QPoint offset = dialog->frameGeometry().center() - form->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2)
        << dialog->metaObject()->className() << ": " << offset.x() << ", " << offset.y();
    dialog->hide();
  }
}

}  // namespace
