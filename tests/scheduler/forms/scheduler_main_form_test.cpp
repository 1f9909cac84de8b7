// Panel Scheduler's main window: start-up, menus and toolbar, the changed flag, saving, language and exit.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <set>
#include <utility>

#include "scheduler/forms/scheduler_commands.h"
#include "scheduler/forms/t_group_editor_form.h"
#include "scheduler/forms/t_site_editor_form.h"
#include "tests/scheduler/forms/scheduler_fixture.h"
#include "tests/support/file_size_limit.h"
#include "ui/command_builder.h"

namespace {

// "Title: item, item (off), ..." for the visible menus of the bar.
std::vector<std::string> MenuBarLines(QMenuBar& bar) {
  std::vector<std::string> lines;
  for (QAction* title : bar.actions()) {
    // Only titles visible on the bar count, so menus hidden there never appear in the lines that
    // are compared.
    if (!title->isVisible()) continue;
    std::string line = title->text().toStdString() + ":";
    // title->menu() is used without a check, so every visible bar action must carry a menu.
    for (QAction* item : title->menu()->actions()) {
      // Separators are dropped and each remaining item ends with ';'; a disabled item gets '
      // (off)' first, as in 'C&ut (off);'.
      if (item->isSeparator()) continue;
      line += " " + item->text().toStdString() + (item->isEnabled() ? "" : " (off)") + ";";
    }
    lines.push_back(line);
  }
  return lines;
}

// Sites A and B, then one message a.msg on site 0 (A). ASSERT_TRUE in a void helper only leaves
// this helper on failure, so callers keep running.
void TwoSites(SiteStore& store) {
  for (const char* name : {"A", "B"}) ASSERT_TRUE(store.AddSite(name, 0).Ok());
  ASSERT_TRUE(store.AddMessage(0, "a.msg").Ok());
}

TEST_F(SchedulerTest, StartUpWithoutAStoreShowsTheRootGroupAndTheEnglishSet) {
  Start();
  EXPECT_EQ(form->windowTitle().toStdString(), "Panel Scheduler v2.34");
  EXPECT_EQ(NodeTexts(*form->GroupTree), std::vector<std::string>{"[All Sites]"});
  EXPECT_TRUE(NodeTexts(*form->SiteTree).empty());
  EXPECT_EQ(form->MenuSetNumber(), 1);
  EXPECT_EQ(form->ScheduleColumnCaption->text().toStdString(), "Day            Start- Stop time ");
  EXPECT_FALSE(form->SaveButton->isEnabled());
  EXPECT_FALSE(form->MoveUpButton->isEnabled());
  EXPECT_FALSE(form->ChangedFlag());
  EXPECT_TRUE(prompt.Recorded().empty());
  // Starting without a store writes nothing, so group.dat exists only after a save.
  EXPECT_FALSE(std::filesystem::exists(folder / "group.dat"));
}

TEST_F(SchedulerTest, StartUpFillsTheTreesFromTheFirstSite) {
  SaveStoreFirst(TwoSites);
  Start();
  EXPECT_EQ(NodeTexts(*form->SiteTree), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(form->SiteTree->currentItem()->text(0).toStdString(), "A");
  EXPECT_EQ(NodeTexts(*form->MessageTree), std::vector<std::string>{"a.msg"});
  // One schedule line per message of the current site; a.msg has had no SetSchedule call, and its
  // line starts " S123456", as the every-day line does in the plan views.
  EXPECT_EQ(NodeTexts(*form->ScheduleTree), std::vector<std::string>{" S123456   Allday  23:50"});
  // Selecting B (index 1) refills the message list from that site, which has none.
  SelectSite(1);
  EXPECT_TRUE(NodeTexts(*form->MessageTree).empty());
}

// The stored language shows at start even when there is no site yet.
TEST_F(SchedulerTest, AStoreWithoutSitesShowsItsStoredLanguage) {
  SaveStoreFirst([](SiteStore& store) { ASSERT_TRUE(store.SetLanguage(2).Ok()); });
  Start();
  // The stored language code 2 shows menu set 3; with no store the set is 1, so the set number is
  // the code plus one.
  EXPECT_EQ(form->MenuSetNumber(), 3);
  EXPECT_EQ(form->SiteColumnCaption->text().toStdString(), "站點/組                             ");
  EXPECT_EQ(form->menuBar()->actions().front()->text().toStdString(), "文件(&F)");
}

TEST_F(SchedulerTest, TheMenuSetsCarryTheirItems) {
  Start();
  EXPECT_EQ(MenuBarLines(*form->menuBar()),
            (std::vector<std::string>{
                "&File: Add &Group; Add &Site; &Delete; &Save; E&xit;",
                "&Edit: C&ut (off); &Copy (off); &Paste (off); Select All &Message (off); Select All &Site (off); "
                "Select All &Group (off); &Perference (off);",
                "&Site: Group &Editor; S&ite Editor; &Week Plan...; &Fleet View...;",
                "&Message: &Add...; Move &Up; Move &Down; &Schedule...; &Edit Message;",
                "&Communication: &Transmit...; &Resend Failed or Changed...; &History...; &Led Manager; &Communication "
                "Setup;",
                "&Language: English/Italian/Spanish; Simple Chinese; Traditional Chinese;",
                "&Help: &About ...;",
            }));
  // LanguageItemClick takes the language index: 1 brings the Simplified Chinese set and 2 the
  // Traditional one, as the checks after each call expect.
  form->LanguageItemClick(1);
  EXPECT_EQ(MenuBarLines(*form->menuBar()).front(),
            "文件(&F): 增加组(&A); 增加站点(&S); 删除 (&D); 保存 (&S); 退出 (&X);");
  // Index 3 is the Message menu and 4 the Communication menu, because MenuBarLines keeps the bar's
  // order.
  EXPECT_EQ(MenuBarLines(*form->menuBar())[3],
            "信息(&M): 增加...(&A); 上移(&U); 下移(&D); 播放日程表(&S); 信息编辑(&E);");
  form->LanguageItemClick(2);
  EXPECT_EQ(MenuBarLines(*form->menuBar())[3],
            "信息(&M): 增加...(&A); 上移   (&U); 下移   (&D); 播放日程表(&S); 信息編輯(&E;");
  EXPECT_EQ(MenuBarLines(*form->menuBar())[4],
            "通訊(&C): 通訊...(&C); 重發失敗或已更改的站點...(&R); 通訊記錄...(&H); LED管理器...(&M); 通訊設置(&C);");
}

// A menu line or toolbar button whose key the table lacks would be left out without a word, and a row no menu or
// button reaches could never run.
TEST(SchedulerCommandTableTest, EveryMenuLineAndToolbarButtonRunsACommandOfTheTableAndEveryCommandIsReached) {
  // Collects every (command, argument) pair that some menu line or toolbar slot points at.
  std::set<std::pair<SchedulerCommand, int>> reached;
  // All three layouts are walked: the main menu and both popups.
  for (const SchedulerMenuLayout& layout : {MainMenu(), SiteGroupPopup(), MessagePopup()}) {
    for (const MenuLine<SchedulerCommand, kSchedulerMenuSets>& line : layout.lines) {
      // Lines of other kinds carry no command and need no row.
      if (line.kind != MenuLineKind::Command) continue;
      EXPECT_NE(FindCommand(SchedulerCommands(), line.key), nullptr)
          << static_cast<int>(line.key.id) << " " << line.key.argument;
      reached.insert({line.key.id, line.key.argument});
    }
  }
  for (const ToolbarSlot<SchedulerCommand>& slot : SchedulerToolbar()) {
    const SchedulerCommandRow* row = FindCommand(SchedulerCommands(), slot.key);
    ASSERT_NE(row, nullptr) << slot.name;
    // A toolbar slot's row must name an icon; a negative standardIcon fails.
    EXPECT_GE(row->toolbar.standardIcon, 0) << slot.name;
    reached.insert({slot.key.id, slot.key.argument});
  }
  std::set<std::pair<SchedulerCommand, int>> keys;
  for (const SchedulerCommandRow& row : SchedulerCommands()) {
    const std::pair key{row.key.id, row.key.argument};
    // insert's second is false when the key is already in keys, so a row listed twice fails here.
    EXPECT_TRUE(keys.insert(key).second) << "twice: " << static_cast<int>(key.first) << " " << key.second;
    // Any row whose key no menu line or slot reached fails here.
    EXPECT_TRUE(reached.contains(key)) << "unreached: " << static_cast<int>(key.first) << " " << key.second;
  }
}

TEST_F(SchedulerTest, ChangingTheLanguageReplacesTheMenusWithoutKeepingTheOldOnes) {
  Start();
  // Four switches, ending back on set 1, rebuild the menus four times.
  for (const int language : {1, 2, 0, 1}) form->LanguageItemClick(language);
  // Deferred deletions run first, so menus released with deleteLater no longer count as children.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Each bar action must match exactly one direct QMenu child; any more would be a menu kept from
  // an earlier set.
  EXPECT_EQ(form->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(),
            form->menuBar()->actions().size());
}

TEST_F(SchedulerTest, TheToolbarCarriesItsHints) {
  Start();
  // Tips are compared exactly, trailing spaces included.
  EXPECT_EQ(form->DeleteButton->toolTip().toStdString(), "Delte");
  EXPECT_EQ(form->LedManagerButton->toolTip().toStdString(), "Communication Setup & Led Manager");
  EXPECT_EQ(form->TransmitButton->toolTip().toStdString(), "Transmit ");
  // These buttons are enabled straight after start, with no store loaded.
  for (QToolButton* button : {form->TransmitButton, form->LedManagerButton, form->AddGroupButton}) {
    EXPECT_TRUE(button->isEnabled());
  }
}

TEST_F(SchedulerTest, TheToolbarFollowsTheLanguage) {
  Start();
  struct Case {
    int language;
    std::string deleteLabel, transmitHint, ledHint;
  };
  // Ending with 0 checks that English comes back, not only that the text changed once.
  const Case cases[] = {
      {1, "删除", "通讯", "通讯设置与LED管理器"},
      {2, "刪除", "通訊", "通訊設置與LED管理器"},
      {0, "Delete", "Transmit ", "Communication Setup & Led Manager"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    form->LanguageItemClick(c.language);
    EXPECT_EQ(form->DeleteButton->text().toStdString(), c.deleteLabel);
    EXPECT_EQ(form->TransmitButton->toolTip().toStdString(), c.transmitHint);
    // The LED hint is read from the status tip, the transmit hint from the tool tip.
    EXPECT_EQ(form->LedManagerButton->statusTip().toStdString(), c.ledHint);
  }
}

TEST_F(SchedulerTest, TheMessageListAndTheScheduleColumnScrollTogetherAndShowOneSelection) {
  SaveStoreFirst([](SiteStore& store) {
    ASSERT_TRUE(store.AddSite("A", 0).Ok());
    // Sixty messages make the list taller than its view, so the ASSERT on the scroll bar maximum
    // below can hold.
    for (int record = 0; record < 60; ++record) ASSERT_TRUE(store.AddMessage(0, "m" + std::to_string(record)).Ok());
    // Record 3 of site 0 gets days 0x3E, start 132 and stop 12 in ten-minute steps: 132 / 6 =
    // 22:00 and 12 / 6 = 02:00, which is what the tip below spells out.
    ASSERT_TRUE(store.SetSchedule(0, 3, 0x3E, 132, 12).Ok());
  });
  Start();
  form->show();
  // The window is shown and events are run so the scroll bars get their ranges from the laid-out
  // trees.
  QCoreApplication::processEvents();
  QScrollBar* messages = form->MessageTree->verticalScrollBar();
  QScrollBar* schedules = form->ScheduleTree->verticalScrollBar();
  ASSERT_GT(messages->maximum(), 0);
  messages->setValue(messages->maximum() / 2);
  EXPECT_EQ(schedules->value(), messages->value());
  // Syncing works both ways: moving the schedule bar moves the message bar.
  schedules->setValue(3);
  EXPECT_EQ(messages->value(), 3);
  // Selecting message 3 makes row 3 of the schedule tree the current one.
  SelectMessage(3);
  ASSERT_NE(form->ScheduleTree->currentItem(), nullptr);
  EXPECT_EQ(form->ScheduleTree->indexOfTopLevelItem(form->ScheduleTree->currentItem()), 3);
  // The line keeps its notation; its tip spells it out.
  EXPECT_EQ(form->ScheduleTree->currentItem()->text(0).toStdString(), " -12345-   22:00   02:00");
  EXPECT_EQ(form->ScheduleTree->currentItem()->toolTip(0).toStdString(),
            "Monday, Tuesday, Wednesday, Thursday, Friday; 22:00 to 02:00 (runs past midnight)");
}

TEST_F(SchedulerTest, TheWindowCanBeResizedAndRemembersItsSizeAndTreeWidthsInItsOwnSettings) {
  SaveStoreFirst(TwoSites);
  // The bytes are kept so the close can be shown to leave group.dat unchanged.
  const std::vector<std::uint8_t> stored = ReadBytes(folder / "group.dat");
  Start();
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_LT(form->minimumSize().width(), form->maximumSize().width());
  form->show();
  form->resize(1100, 760);
  form->ColumnSplitter->setSizes({500, 250, 300});
  // The splitter may adjust the asked-for sizes to its room, so the sizes it took are compared,
  // not {500, 250, 300}.
  const QList<int> widths = form->ColumnSplitter->sizes();
  // Nothing has changed, so the close asks no question and close() returns true.
  ASSERT_TRUE(form->close());
  EXPECT_TRUE(std::filesystem::exists(folder / "window.ini"));
  // Neither group.dat nor setup.ini holds it.
  EXPECT_EQ(ReadBytes(folder / "group.dat"), stored);
  EXPECT_FALSE(std::filesystem::exists(folder / "setup.ini"));

  // A second Start builds a new form over the same folder, which must read window.ini back.
  Start();
  form->show();
  EXPECT_EQ(form->size(), QSize(1100, 760));
  EXPECT_EQ(form->ColumnSplitter->sizes(), widths);
}

TEST_F(SchedulerTest, AnUnknownLanguageCodeLoadsAsEnglishAndIsSaidOnceNotAsDamage) {
  SaveStoreFirst(TwoSites);
  std::vector<std::uint8_t> bytes = ReadBytes(folder / "group.dat");
  // One stored byte is overwritten with 7, the code the expected message names.
  bytes[965900] = 7;
  WriteBytes(folder / "group.dat", bytes);
  Start();
  // Exactly one message, and not the damaged-file text of the test further down.
  EXPECT_EQ(prompt.MessageTexts(),
            std::vector<std::string>{"group.dat holds the language code 7, which this version does not know; "
                                     "English is used."});
  EXPECT_EQ(form->MenuSetNumber(), 1);
  // Saving writes 0 back at that byte and, since the file was not treated as damaged, makes no
  // .damaged copy.
  form->SaveButtonClick();
  EXPECT_FALSE(std::filesystem::exists(folder / "group.dat.damaged"));
  EXPECT_EQ(ReadBytes(folder / "group.dat")[965900], 0);
}

TEST_F(SchedulerTest, TheFileMenuEnablesDeleteWhenTheLastClickedTreeHasASelection) {
  SaveStoreFirst(TwoSites);
  Start();
  QMenu* file = form->menuBar()->actions().front()->menu();
  // Finds Delete by its English text, so the File menu must be in the English set here.
  const auto deleteItem = [file] {
    for (QAction* action : file->actions()) {
      if (action->text() == "&Delete") return action;
    }
    return static_cast<QAction*>(nullptr);
  };
  SelectMessage(0);
  EXPECT_EQ(form->LastClickedTree(), TreeKind::Messages);
  // The message tree stays the last-clicked tree but now has no current item.
  form->MessageTree->setCurrentItem(nullptr);
  // FileMenuShow sets the enabled state from the last-clicked tree's selection, as when the menu
  // is about to open.
  form->FileMenuShow();
  EXPECT_FALSE(deleteItem()->isEnabled());
  // Site A is current from start, so once the site tree is the last clicked, Delete is enabled.
  form->SiteTreeClick();
  form->FileMenuShow();
  EXPECT_TRUE(deleteItem()->isEnabled());
}

TEST_F(SchedulerTest, PopupAddUsesTheTreeThatWasRightClicked) {
  Start();
  form->SiteOrGroupTreeRightPress(TreeKind::Groups, QPoint(10, 10));
  // The popup is hidden again; only the target it recorded matters.
  form->SiteGroupPopupMenu->hide();
  EXPECT_EQ(form->AddTarget(), TreeKind::Groups);
  // The name prompt gets North, and the group editor that follows is cancelled with reject.
  prompt.PlanInput("North");
  PlanDialog<TGroupEditorForm>([](TGroupEditorForm& editor) { editor.reject(); });
  form->AddSiteOrGroupClick();
  EXPECT_EQ(prompt.Recorded().front().caption, "Add Group ");
  // The new group stays in the store even though its editor was rejected.
  EXPECT_EQ(Store().GroupCount(), 2);
  form->SiteOrGroupTreeRightPress(TreeKind::Sites, QPoint(10, 10));
  form->SiteGroupPopupMenu->hide();
  EXPECT_EQ(form->AddTarget(), TreeKind::Sites);
}

// Which handlers count as a change; only the Save button clears it.
TEST_F(SchedulerTest, TheChangedFlagFollowsTheHandlersThatSetIt) {
  SaveStoreFirst(TwoSites);
  struct Case {
    const char* name;
    std::function<void(TMainForm&)> run;
    bool changed;
  };
  const Case cases[] = {
      {"tool bar", [](TMainForm& f) { f.ToolBarClick(); }, true},
      {"delete without selection",
       [](TMainForm& f) {
         // Delete with no current site item still counts as a change.
         f.SiteTree->setCurrentItem(nullptr);
         f.DeleteClick();
       },
       true},
      {"move up", [](TMainForm& f) { f.MoveUpClick(); }, true},
      {"move down", [](TMainForm& f) { f.MoveDownClick(); }, true},
      {"schedule without message", [](TMainForm& f) { f.ScheduleClick(); }, true},
      {"add message cancelled", [](TMainForm& f) { f.AddMessageClick(); }, true},
      {"save", [](TMainForm& f) { f.SaveMenuClick(); }, false},
      {"group tree click", [](TMainForm& f) { f.GroupTreeClick(); }, false},
      {"edit message", [](TMainForm& f) { f.EditMessageClick(); }, false},
  };
  for (const Case& c : cases) {
    // Each case starts a new form over the saved store, so no flag carries over from the case
    // before.
    Start();
    c.run(*form);
    EXPECT_EQ(form->ChangedFlag(), c.changed) << c.name;
    // The Save button is enabled exactly when the flag is set.
    EXPECT_EQ(form->SaveButton->isEnabled(), c.changed) << c.name;
  }
}

TEST_F(SchedulerTest, TheFirstSaveSaysSoThenTheMenuSaveKeepsTheFlagAndTheButtonClearsIt) {
  Start();
  // ToolBarClick only sets the changed flag, as the table above shows.
  form->ToolBarClick();
  // With no group.dat yet, the first save shows the initial-use notice.
  form->SaveMenuClick();
  EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"System initial,Thank you for use our software!"});
  EXPECT_EQ(prompt.Recorded().front().caption, "Information");
  // 965904 bytes is group.dat's full length, the size the damaged-store message also names.
  EXPECT_EQ(std::filesystem::file_size(folder / "group.dat"), 965904u);
  // A save from the menu leaves the flag set; only the button clears it.
  EXPECT_TRUE(form->ChangedFlag());
  form->SaveButtonClick();
  // The second save adds no message.
  EXPECT_EQ(prompt.MessageTexts().size(), 1u);
  EXPECT_FALSE(form->ChangedFlag());
  EXPECT_FALSE(form->SaveButton->isEnabled());
}

TEST_F(SchedulerTest, AFailedSaveIsReportedAndTheFlagStaysSet) {
  Start();
  form->ToolBarClick();
  {
    FileSizeLimit limit(1000);  // the 965,904 bytes cannot be written
    form->SaveButtonClick();
  }
  // First the initial-use notice, then the failure.
  ASSERT_EQ(prompt.MessageTexts().size(), 2u);
  EXPECT_EQ(prompt.MessageTexts()[1].substr(0, 29), "The sites could not be saved:");
  EXPECT_TRUE(form->ChangedFlag());
  // The failed write leaves no group.dat behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "group.dat"));
}

TEST_F(SchedulerTest, ALanguageChangeThatCannotBeSavedIsStillAChangeToSave) {
  SaveStoreFirst([](SiteStore& store) { ASSERT_TRUE(store.AddSite("A", 0).Ok()); });
  Start();
  {
    FileSizeLimit limit(1000);
    // A language change saves the store at once, so the size limit makes that save fail.
    form->LanguageItemClick(1);
  }
  ASSERT_EQ(prompt.MessageTexts().size(), 1u);
  EXPECT_EQ(prompt.MessageTexts()[0].substr(0, 29), "The sites could not be saved:");
  // Exit must ask, or the language chosen is lost.
  EXPECT_TRUE(form->ChangedFlag());
}

TEST_F(SchedulerTest, ALanguageChangeSavesTheStoreAndKeepsTheNamesBytes) {
  // "\xE9" is a single byte in the stored name, not a UTF-8 sequence.
  SaveStoreFirst([](SiteStore& store) { ASSERT_TRUE(store.AddSite("Caf\xE9", 0).Ok()); });
  Start();
  // Under the English set that byte shows as é.
  EXPECT_EQ(NodeTexts(*form->SiteTree), std::vector<std::string>{"Café"});
  form->ToolBarClick();
  form->LanguageItemClick(1);
  EXPECT_EQ(form->MessageColumnCaption->text().toStdString(), "信息文件名                          ");
  EXPECT_EQ(NodeTexts(*form->SiteTree), std::vector<std::string>{"Caf\xEF\xBF\xBD"});  // 0xE9 alone is no GB2312
  EXPECT_TRUE(form->ChangedFlag());
  SiteStore saved;
  // LoadStore's result lists problems; empty means the file loaded without any.
  EXPECT_TRUE(saved.LoadStore(folder.Path())->empty());
  EXPECT_EQ(saved.Language(), 1);
  // The name is shown as a replacement character but saved with its byte 0xE9 unchanged.
  EXPECT_EQ(saved.SiteName(0), "Caf\xE9");
}

TEST_F(SchedulerTest, ADamagedStoreIsNamedOnceAtStartAndKeptAtTheFirstSave) {
  // A 20000-byte fixture, shorter than the full length.
  std::filesystem::copy_file(std::filesystem::path(PANEL_TEST_DATA) / "group_short.dat", folder / "group.dat");
  Start();
  ASSERT_EQ(prompt.MessageTexts().size(), 1u);
  EXPECT_EQ(prompt.MessageTexts()[0],
            "group.dat is damaged:\n"
            "group.dat is 20000 bytes long, not 965904; what is missing reads as empty.\n"
            "The file as it is now is kept as group.dat.damaged before the first save replaces it.");
  // The first save keeps the short file as group.dat.damaged, then writes the full length.
  form->SaveButtonClick();
  EXPECT_EQ(std::filesystem::file_size(folder / "group.dat.damaged"), 20000u);
  EXPECT_EQ(std::filesystem::file_size(folder / "group.dat"), 965904u);
}

class ExitTest : public SchedulerTest {
 protected:
  // The window is shown so isVisible tells whether an exit closed it; Forget drops the prompts
  // from start.
  void SetUp() override {
    SaveStoreFirst(TwoSites);
    Start();
    form->show();
    prompt.Forget();
  }
};

TEST_F(ExitTest, EachMenuSetAsksItsQuestionThenTheSaveQuestion) {
  struct Case {
    const char* name;
    // A pointer to the handler, so one loop drives every language's Exit.
    void (TMainForm::*exit)();
    std::string question;
  };
  const Case cases[] = {
      {"English", &TMainForm::ExitEnglishClick, "Do you sure to exit the program?"},
      {"Simplified Chinese", &TMainForm::ExitSimplifiedClick, "  Do you sure to exit?  "},
      {"Traditional Chinese", &TMainForm::ExitTraditionalClick, "  Do you sure to exit? "},
  };
  const std::vector<std::uint8_t> stored = ReadBytes(folder / "group.dat");
  for (const Case& c : cases) {
    // Shown again, since the previous case ended with the window closed.
    form->show();
    // Marks a change so the save question follows the exit question.
    form->ToolBarClick();
    prompt.Forget();
    (form.get()->*c.exit)();  // Cancel: stays
    EXPECT_TRUE(form->isVisible()) << c.name;
    // Ok to the exit question, Cancel to the save question.
    prompt.PlanAnswer(PromptAnswer::Ok);
    prompt.PlanAnswer(PromptAnswer::Cancel);  // stay, with the changes
    (form.get()->*c.exit)();
    EXPECT_TRUE(form->isVisible()) << c.name;
    EXPECT_TRUE(form->ChangedFlag()) << c.name;
    prompt.PlanAnswer(PromptAnswer::Ok);
    prompt.PlanAnswer(PromptAnswer::No);  // end without saving
    (form.get()->*c.exit)();
    EXPECT_FALSE(form->isVisible()) << c.name;
    // Five prompts in all: the question alone, then question and save twice.
    EXPECT_EQ(prompt.MessageTexts(),
              (std::vector<std::string>{c.question, c.question, "Save change ?", c.question, "Save change ?"}))
        << c.name;
    // The third prompt, the first save question, offers Yes, No and Cancel.
    EXPECT_EQ(prompt.Recorded()[2].buttons, PromptButtons::YesNoCancel) << c.name;
  }
  // Answering No never wrote group.dat.
  EXPECT_EQ(ReadBytes(folder / "group.dat"), stored);
}

// The File menu's one Exit line asks the question of the set shown.
TEST_F(ExitTest, TheFileMenusExitAsksTheQuestionOfTheSetShown) {
  const std::pair<int, std::string> cases[] = {
      {1, "  Do you sure to exit?  "}, {2, "  Do you sure to exit? "}, {0, "Do you sure to exit the program?"}};
  for (const auto& [language, question] : cases) {
    // Sets 1, 2 and then 0, each checked against its own question.
    form->LanguageItemClick(language);
    prompt.Forget();
    form->menuBar()->actions().front()->menu()->actions().back()->trigger();  // Cancel: stays
    EXPECT_TRUE(form->isVisible()) << language;
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{question}) << language;
  }
}

TEST_F(ExitTest, SavingAtExitWritesTheStoreAndWithoutChangesNothingIsAsked) {
  prompt.PlanInput("C");
  // Adding site C through the prompt and the editor's OK marks a change.
  PlanDialog<TSiteEditorForm>([](TSiteEditorForm& editor) { editor.btOkClick(); });
  form->AddSiteClick();
  prompt.Forget();
  prompt.PlanAnswer(PromptAnswer::Ok);
  // Ok to exit, Yes to save.
  prompt.PlanAnswer(PromptAnswer::Yes);
  form->ExitEnglishClick();
  EXPECT_FALSE(form->isVisible());
  SiteStore saved;
  EXPECT_TRUE(saved.LoadStore(folder.Path())->empty());
  // Three sites: A, B and the new C.
  EXPECT_EQ(saved.Image().siteCount, 3);

  // A new start has nothing changed, so closing asks nothing at all.
  Start();
  form->show();
  prompt.Forget();
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(prompt.Recorded().empty());
}

TEST_F(ExitTest, ASaveThatFailsAtExitKeepsTheWindowOpen) {
  form->ToolBarClick();
  prompt.PlanAnswer(PromptAnswer::Ok);
  // Ok to exit, Yes to save, and the save then fails.
  prompt.PlanAnswer(PromptAnswer::Yes);
  {
    FileSizeLimit limit(1000);  // the 965,904 bytes cannot be written
    form->ExitTraditionalClick();
  }
  EXPECT_TRUE(form->isVisible());
  // The exit question, the save question, then the failure.
  ASSERT_EQ(prompt.MessageTexts().size(), 3u);
  EXPECT_EQ(prompt.MessageTexts()[2].substr(0, 29), "The sites could not be saved:");
  EXPECT_TRUE(form->ChangedFlag());
}

}  // namespace
