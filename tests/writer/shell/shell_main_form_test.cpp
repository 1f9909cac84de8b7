// Start-up, New numbering, Open and language switching of the main window.
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>

#include "model/message_entry.h"
#include "model/message_file.h"
#include "tests/writer/shell/shell_fixture.h"
#include "ui/command_builder.h"
#include "writer/shell/dialogs/t_picture_load.h"
#include "writer/shell/dialogs/t_picture_view.h"
#include "writer/shell/menus/writer_commands.h"

namespace {

std::string SavedMessage(const TempFolder& folder, const std::string& name) {
  VXM48_SIGN model;
  model.AppendEntry(MakeCharacterEntry('A'));
  const std::string path = (folder / name).string();
  EXPECT_TRUE(SaveMessageFile(model, path));
  return path;
}

std::vector<std::string> MenuTitles(QMenuBar& bar) {
  std::vector<std::string> titles;
  for (QAction* action : bar.actions()) {
    if (action->isVisible()) titles.push_back(action->text().toStdString());
  }
  return titles;
}

// One argument naming an existing file opens exactly one window, captioned with the full path. The
// engine splits that path into the bare file name and the folder with a trailing "/", and no
// prompt of any kind is recorded.
TEST_F(ShellTest, StartUpWithAnExistingFileOpensItInOneWindow) {
  const std::string path = SavedMessage(folder, "hello.msg");
  Start({path});
  ASSERT_EQ(Captions(), std::vector<std::string>{path});
  EXPECT_EQ(form->EditorWindows().front()->Engine().EntryCount(), 1);
  EXPECT_EQ(form->EditorWindows().front()->Engine().FileName(), "hello.msg");
  EXPECT_EQ(form->EditorWindows().front()->Engine().FolderName(), folder.Path().string() + "/");
  EXPECT_TRUE(prompt.Recorded().empty());
}

// Two of the four windows are changed: Untitled1 and Untitled3 get a typed letter. The expected
// questions name only those two, in window order. Each case plans its answers before close() and
// checks whether the close went through.
TEST_F(ShellTest, ClosingTheMainWindowAsksWindowByWindowAndCancelKeepsThemAll) {
  struct Case {
    const char* name;
    std::vector<PromptAnswer> answers;
    std::vector<std::string> asked;  // the captions the questions name, in order
    bool closes;
  };
  // Trace of "No, then Cancel": No to Untitled1 moves on to Untitled3, and Cancel there stops the
  // close. close() returns false, and Untitled3 is left in front.
  const Case cases[] = {
      {"Cancel at the first question", {PromptAnswer::Cancel}, {"Untitled1"}, false},
      {"No, then Cancel", {PromptAnswer::No, PromptAnswer::Cancel}, {"Untitled1", "Untitled3"}, false},
      // Yes on an untitled window asks for a path; cancelling that dialog cancels the close.
      {"Yes, then no path", {PromptAnswer::Yes}, {"Untitled1"}, false},
      {"No to both", {PromptAnswer::No, PromptAnswer::No}, {"Untitled1", "Untitled3"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds a fresh main window and resets the prompt first, so the questions checked
    // below come from this case alone.
    form.reset();
    prompt.Forget();
    Start();
    Type(NewWindow(), "A");  // Untitled1, changed
    NewWindow();             // Untitled2, unchanged
    Type(NewWindow(), "B");  // Untitled3, changed
    NewWindow();             // Untitled4, unchanged
    // Answers are queued before close() because the questions come up inside it, in the order
    // given here.
    for (const PromptAnswer answer : c.answers) prompt.PlanAnswer(answer);
    EXPECT_EQ(form->close(), c.closes);
    Settle();
    // Only Message prompts count here. The save-path dialog that the "Yes" case opens is recorded
    // as another kind and is filtered out.
    std::vector<std::string> asked;
    for (const RecordedPrompt& recorded : prompt.Recorded()) {
      if (recorded.kind == RecordedPrompt::Kind::Message) asked.push_back(recorded.text);
    }
    std::vector<std::string> expected;
    for (const std::string& caption : c.asked) expected.push_back("Save changes to file: " + caption);
    EXPECT_EQ(asked, expected);
    if (c.closes) {
      EXPECT_TRUE(form->EditorWindows().empty());
    } else {
      // Every window stays, with its changes, and the one the last question named is in front.
      EXPECT_EQ(Captions(), (std::vector<std::string>{"Untitled1", "Untitled2", "Untitled3", "Untitled4"}));
      // The window named by the last question is the one left active, e.g. Untitled1 when Cancel
      // comes at the first question.
      EXPECT_EQ(form->ActiveEditor()->Caption(), c.asked.back());
      EXPECT_TRUE(form->EditorWindows()[0]->Engine().Modified());
      EXPECT_TRUE(form->EditorWindows()[2]->Engine().Modified());
    }
  }
}

// A single argument naming a file that is not there shows one message quoting the path, and no
// window is opened.
TEST_F(ShellTest, StartUpWithAMissingFileSaysSoAndOpensNothing) {
  const std::string path = (folder / "gone.msg").string();
  Start({path});
  EXPECT_TRUE(Captions().empty());
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"File " + path + " no found! ,or There are spaces in file name."});
}

// The file is saved under the joined name "two words.msg", so it exists. Still, passing it as two
// arguments opens no window and raises no message.
TEST_F(ShellTest, StartUpWithTwoArgumentsOpensNothingSilently) {
  const std::string path = SavedMessage(folder, "two words.msg");
  Start({(folder / "two").string(), "words.msg"});
  EXPECT_TRUE(Captions().empty());
  EXPECT_TRUE(prompt.Recorded().empty());
}

// Each NewFile takes the next number in the caption. An editor window's own File > New continues
// from 3 to Untitled4, and that window becomes state.CurrentEditor.
TEST_F(ShellTest, NewNumbersAfterTheWindowsOpen) {
  Start();
  form->NewFile();
  form->NewFile();
  form->NewFile();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Untitled1", "Untitled2", "Untitled3"}));
  // New from an editor window's own File menu counts the same way.
  form->ActiveEditor()->FileNewCommand();
  EXPECT_EQ(Captions().back(), "Untitled4");
  EXPECT_EQ(state.CurrentEditor, form->EditorWindows().back());
}

// With no window, Open creates one captioned with the path. With Untitled2 active, the second Open
// loads into that window instead of adding a third, so the captions read path, path. The history
// lists the path first.
TEST_F(ShellTest, OpenWithoutAWindowCreatesOneAndWithAWindowLoadsIntoIt) {
  const std::string path = SavedMessage(folder, "a.msg");
  Start();
  prompt.PlanFile(path);
  form->OpenFile();
  ASSERT_EQ(Captions(), std::vector<std::string>{path});

  form->NewFile();
  prompt.PlanFile(path);
  form->OpenFile();
  EXPECT_EQ(Captions(), (std::vector<std::string>{path, path}));
  EXPECT_EQ(form->OpenHistory().front(), path);
}

// Button 9 (Time) with no editor window does nothing, while button 0 (New) makes one. After that,
// buttons 9 and 11 each append one entry, with codes 5010 and 5011.
TEST_F(ShellTest, ToolbarCommandsNeedAnEditorWindowExceptNewAndOpen) {
  Start();
  form->ToolButtonClick(9);  // Time
  EXPECT_TRUE(Captions().empty());
  form->ToolButtonClick(0);  // New
  ASSERT_EQ(Captions().size(), 1u);
  form->ToolButtonClick(9);
  form->ToolButtonClick(11);  // New Line
  const EditSign& engine = form->ActiveEditor()->Engine();
  ASSERT_EQ(engine.EntryCount(), 2);
  EXPECT_EQ(CodeNumberOf(engine.Model().Entry(0)), 5010);
  EXPECT_EQ(CodeNumberOf(engine.Model().Entry(1)), 5011);
}

// The toolbar button whose command this is.
std::size_t ButtonOf(MenuCommand command) {
  // Linear search of the toolbar table by command id. It returns size() when no slot matches.
  for (std::size_t i = 0; i < WriterToolbar().size(); ++i) {
    if (WriterToolbar()[i].key.id == command) return i;
  }
  return WriterToolbar().size();
}

// The load and view buttons and the "Graphics..." menu item are enabled once an editor window
// exists. Loading a picture adds a code 6000 entry and fills slot 0, which the viewer then lists.
TEST_F(ShellTest, PictureButtonsAndItemsLoadAndShowPicturesOfTheActiveWindow) {
  Start();
  form->NewFile();
  const std::size_t load = ButtonOf(MenuCommand::ShowPictureLoad), view = ButtonOf(MenuCommand::ShowPictureView);
  EXPECT_TRUE(form->ToolButtons.at(load)->isEnabled());
  EXPECT_TRUE(form->ToolButtons.at(view)->isEnabled());
  // Walks every top-level menu's items. The enabled state of the last item titled "Graphics..." is
  // the one kept.
  bool graphicsItem = false;
  for (QAction* menu : form->menuBar()->actions()) {
    if (menu->menu() == nullptr) continue;
    for (QAction* item : menu->menu()->actions()) {
      if (item->text() == "Graphics...") graphicsItem = item->isEnabled();
    }
  }
  EXPECT_TRUE(graphicsItem);

  // The dialogs run modally; their handlers run from inside the dialog's own event loop.
  prompt.PlanFile(std::filesystem::path(PANEL_TEST_DATA) / "pictures" / "pattern.bmp");
  TPictureLoad& loader = *form->Dialogs().PictureLoad;
  // The lambda is queued before the click because ToolButtonClick runs the dialog modally. It
  // fires once the dialog's loop runs, opens the planned bitmap and then presses OK.
  QTimer::singleShot(0, &loader, [&loader] {
    loader.btOpenClick();
    loader.btOKClick();
  });
  form->ToolButtonClick(load);
  const EditSign& engine = form->ActiveEditor()->Engine();
  ASSERT_EQ(engine.EntryCount(), 1);
  EXPECT_EQ(CodeNumberOf(engine.Model().Entry(0)), 6000);
  EXPECT_TRUE(engine.Model().SlotInUse(0));

  TPictureView& viewer = *form->Dialogs().PictureView;
  std::vector<std::string> labels;
  // The lambda copies the slot combo's item texts, then accept() closes the viewer so that
  // ToolButtonClick returns.
  QTimer::singleShot(0, &viewer, [&viewer, &labels] {
    for (int i = 0; i < viewer.SlotBox->count(); ++i) labels.push_back(viewer.SlotBox->itemText(i).toStdString());
    viewer.accept();
  });
  form->ToolButtonClick(view);
  EXPECT_EQ(labels, std::vector<std::string>{"a"});
  // Neither dialog raised a message along the way.
  EXPECT_TRUE(prompt.MessageTexts().empty());
}

// One case: the language stored before start-up, the language item clicked, and the title the
// second visible menu should then show.
struct LanguageCase {
  int fromLanguage;
  int language;
  std::string languageMenu;
};

class MainLanguageTest : public ShellTest, public ::testing::WithParamInterface<LanguageCase> {};

// setup.ini must come out 40 bytes long, ending in the chosen language as a little-endian 32-bit
// value. For example, language 4 gives bytes 04 00 00 00. The second visible top-level menu is
// checked for that set's language menu title.
TEST_P(MainLanguageTest, LanguageItemSwitchesTheMenuSetAndSavesTheSettings) {
  const LanguageCase& c = GetParam();
  state.settings.Language = c.fromLanguage;
  ASSERT_TRUE(SaveSettings(state.settings, folder.Path()));
  Start();
  form->LanguageItemClick(c.language);
  const std::vector<std::uint8_t> file = ReadBytes(folder / "setup.ini");
  ASSERT_EQ(file.size(), 40u);
  EXPECT_EQ(std::vector<std::uint8_t>(file.end() - 4, file.end()),
            (std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.language), 0, 0, 0}));
  EXPECT_EQ(MenuTitles(*form->menuBar())[1], c.languageMenu);
}

// Four switches, covering moves both from and back to language 0. The name generator labels each
// case, e.g. "From0To4".
INSTANTIATE_TEST_SUITE_P(Sets, MainLanguageTest,
                         ::testing::Values(LanguageCase{0, 4, "语言(&L)"}, LanguageCase{0, 1, "&Lingua"},
                                           LanguageCase{4, 5, "語言(&L)"}, LanguageCase{1, 0, "&Language"}),
                         [](const auto& test) {
                           return "From" + std::to_string(test.param.fromLanguage) + "To" +
                                  std::to_string(test.param.language);
                         });

// A language stored before the first show selects menu set 4, whose visible titles are File,
// Lingua and Help.
TEST_F(ShellTest, StoredLanguagePicksTheMainMenuSetAtFirstShow) {
  state.settings.Language = 2;
  ASSERT_TRUE(SaveSettings(state.settings, folder.Path()));
  Start();
  EXPECT_EQ(form->MenuSetNumber(), 4);
  EXPECT_EQ(MenuTitles(*form->menuBar()), (std::vector<std::string>{"&File", "&Lingua", "&Help"}));
}

}  // namespace

namespace {

// The damaged file, copied from test data, still yields an Untitled1 window. It also brings one
// message with two lines: the general failure and the format error. The path is not added to the
// history.
TEST_F(ShellTest, DamagedFileIsReportedAndNeverOverwrittenBySave) {
  const std::filesystem::path damaged = folder / "damaged.msg";
  std::filesystem::copy_file(std::filesystem::path(PANEL_TEST_DATA) / "bad_magic.msg", damaged);
  const std::vector<std::uint8_t> before = ReadBytes(damaged);
  Start({damaged.string()});
  ASSERT_EQ(Captions(), std::vector<std::string>{"Untitled1"});
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"The file " + damaged.string() + " is not a readable message file.\n" +
                                     damaged.string() + ": not a message file (it does not start with \"VXM48\")"});
  EXPECT_TRUE(form->OpenHistory().empty());

  form->ActiveEditor()->FileSaveCommand();  // asks for a path; the scripted answer cancels
  // Because the window is untitled, saving asks for a path instead of writing. The file's bytes
  // stay identical to those read before start.
  EXPECT_EQ(prompt.Recorded().back().kind, RecordedPrompt::Kind::SaveFile);
  EXPECT_EQ(ReadBytes(damaged), before);
}

}  // namespace

namespace {

TEST_F(ShellTest, MalformedComPortsLinesAreNamedAtStart) {
  WriteBytes(folder / "comports.ini", Bytes("# ports\nCOM2=/dev/ttyUSB0\nCOM9=/dev/ttyS9\n"));
  Start();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{(folder / "comports.ini").string() +
                                                            " line 3: 'COM9' is not COM1..COM4; no port can be "
                                                            "used until it is mended"});
}

}  // namespace

namespace {

// With the drawn icons copied beside the program, every button shows an icon with no text. Its
// tooltip equals the first tip of the command bound to that toolbar slot.
TEST_F(ShellTest, ToolbarButtonsShowTheirDrawnPicturesAndKeepTheirHintsAsTooltips) {
  // The pictures the build drew, beside this test's program.
  std::filesystem::create_directories(folder / "system");
  std::filesystem::copy(std::filesystem::path(PANEL_BIN_DIR) / "system" / "toolbar", folder / "system" / "toolbar");
  Start();
  ASSERT_EQ(form->ToolButtons.size(), WriterToolbar().size());
  for (std::size_t i = 0; i < WriterToolbar().size(); ++i) {
    const ToolbarSlot<MenuCommand>& slot = WriterToolbar()[i];
    const QToolButton& tool = *form->ToolButtons[i];
    SCOPED_TRACE(std::string(slot.name));
    EXPECT_FALSE(tool.icon().isNull());
    EXPECT_EQ(tool.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(tool.toolTip().isEmpty());
    EXPECT_EQ(tool.toolTip().toStdString(), FindCommand(WriterCommands(), slot.key)->toolbar.tips[0]);
  }
  EXPECT_EQ(form->ToolButtons[ButtonOf(MenuCommand::Transmit)]->toolTip().toStdString(), "Transmit");
}

// Without a system/toolbar folder, every button falls back to showing its non-empty text label.
TEST_F(ShellTest, ToolbarButtonsWithoutPicturesShowTheirLabels) {
  Start();  // no system/toolbar beside the program
  for (QToolButton* tool : form->ToolButtons) {
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_FALSE(tool->text().isEmpty());
  }
}

}  // namespace
